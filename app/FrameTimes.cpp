/*
 * Gathers one sample per frame in memory and formats the whole list as CSV at the end. Add gives a
 * run of frames in the same scene one index into two parallel lists, the raw name and its CSV
 * form, and Write looks up the CSV form by that index. An empty path turns both into no-ops.
 */
#include "app/FrameTimes.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace app {

FrameTimes::FrameTimes(std::string path) : path_(std::move(path)) {
    // Half an hour at 60 fps before the list grows.
    if (enabled()) samples_.reserve(1u << 17);
}

namespace {

// A field as CSV has it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

void FrameTimes::Add(Clock::time_point start, Clock::time_point workDone, const std::string& scene) {
    if (!enabled()) return;
    if (samples_.empty()) first_ = last_ = start;
    // Compared with the latest name only, so scenes A, B, A make three entries.
    if (scenes_.empty() || scenes_.back() != scene) {
        scenes_.push_back(scene);
        fields_.push_back(CsvField(scene));
    }
    const auto ms = [](Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); };
    // The first frame has last_ equal to start, so its interval is 0.
    samples_.push_back(
        {ms(start - first_), ms(start - last_), ms(workDone - start), static_cast<int>(scenes_.size()) - 1});
    last_ = start;
}

bool FrameTimes::Write() const {
    if (!enabled()) return true;
    std::ofstream out(path_);
    out << "frame,scene,start_ms,interval_ms,work_ms\n";
    char line[64];
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const Sample& s = samples_[i];
        std::snprintf(line, sizeof line, ",%.3f,%.3f,%.3f\n", s.startMs, s.intervalMs, s.workMs);
        out << i + 1 << ',' << fields_[static_cast<std::size_t>(s.scene)] << line;
    }
    out.close();
    // Checked after close, which flushes, so a failed open and a failed late write both show here.
    if (!out) {
        engine::Log::Error("Frame times not written: " + path_);
        return false;
    }
    engine::Log::Info("Frame times written: " + path_ + " (" + std::to_string(samples_.size()) + " frames)");
    return true;
}

} // namespace app
