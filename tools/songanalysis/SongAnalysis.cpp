/*
 * Turns a decoded song into the analysis a level is built from, and moves that analysis to and
 * from JSON. Analyse runs in a fixed order: tracking, aligning, beat strengths, clarity, sections,
 * with a check that can throw as soon as its input is known. Writing leaves out hopSeconds, the
 * per-hop rows and the tracker's own beats, so clarity and sections must be worked out before
 * saving and cannot be recomputed from a loaded analysis. Reading checks the lists against one
 * another before it hands anything over.
 */
#include "tools/songanalysis/SongAnalysis.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/songanalysis/BeatAligner.h"
#include "tools/songanalysis/BeatTracker.h"
#include "tools/songanalysis/SongProblem.h"
#include "tools/songanalysis/TurnPicker.h"

namespace songanalysis {
namespace {

using nlohmann::json;

// Autocorrelation of the onset row one beat apart, divided by its value at lag 0. The result lies
// between 0 and 1, because negative correlations lose to the starting value of best.
double Periodicity(const BeatTrack& t) {
    const std::vector<float>& row = t.flux;
    if (row.size() < 16 || t.tempo <= 0) return 0;
    double mean = 0;
    for (float x : row) mean += x;
    mean /= static_cast<double>(row.size());
    // The beat in hops: at 120 beats per minute and 256-sample hops at 22,050 Hz, 0.5 s / 0.01161
    // s is 43.07, so the lags tried are 42, 43 and 44.
    const auto lag = static_cast<size_t>(std::lround(60.0 / t.tempo / t.hopSeconds));
    double zero = 0, best = 0;
    for (float x : row) zero += (x - mean) * (x - mean);
    // A row that never varies has zero == 0 and would divide by zero below; a lag of 0 would make
    // lag - 1 wrap around.
    if (zero <= 0 || lag == 0 || lag >= row.size()) return 0;
    // The hop grid rounds the beat: the best of the lags next to it.
    for (size_t l = lag - 1; l <= lag + 1; ++l) {
        double sum = 0;
        for (size_t i = l; i < row.size(); ++i) sum += (row[i] - mean) * (row[i - l] - mean);
        best = std::max(best, sum / zero);
    }
    return best;
}

// Six decimals, so times are stored to the microsecond: 1.23456789 becomes 1.234568.
double Rounded(double t) { return std::round(t * 1e6) / 1e6; }

json Times(const std::vector<double>& v) {
    json a = json::array();
    for (double t : v) a.push_back(Rounded(t));
    return a;
}

// Reports a missing key, a non-array, a non-number or a falling value by returning false; equal
// neighbours pass. It may leave out half filled. The beat strengths are read elsewhere because
// they need not ascend.
bool ReadTimes(const json& j, const char* key, std::vector<double>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return false;
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_number()) return false;
        out.push_back(v.get<double>());
    }
    return std::is_sorted(out.begin(), out.end());
}

} // namespace

std::string SongAnalysis::ToJson() const {
    json j;
    j["version"] = kVersion;
    j["id"] = id;
    j["title"] = title;
    j["seconds"] = Rounded(seconds);
    j["tempo"] = Rounded(track.tempo);
    j["confidence"] = Rounded(track.confidence);
    j["clarity"] = Rounded(clarity);
    j["beats"] = Times(track.beats);
    j["beatStrength"] = Times(track.beatStrength);
    j["onsets"] = Times(track.onsets);
    json strengths = json::array();
    for (float s : track.onsetStrength) strengths.push_back(Rounded(s));
    j["onsetStrength"] = strengths;
    json parts = json::array();
    for (const SongSection& s : sections) parts.push_back({{"from", Rounded(s.from)}, {"energy", Rounded(s.energy)}});
    j["sections"] = parts;
    return j.dump(1);
}

bool SongAnalysis::FromJson(const std::string& text, SongAnalysis& out, std::string& error) {
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // line tests.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "not JSON", false;
    if (j.value("version", 0) != kVersion) return error = "another version", false;
    // Everything is read into a local object, so a failure at any later check leaves the caller's
    // out as it was.
    SongAnalysis a;
    try {
        a.id = j.at("id").get<std::string>();
        a.title = j.at("title").get<std::string>();
        a.seconds = j.at("seconds").get<double>();
        a.track.tempo = j.at("tempo").get<double>();
        a.track.confidence = j.at("confidence").get<double>();
        a.clarity = j.at("clarity").get<double>();
        for (const auto& s : j.at("sections"))
            a.sections.push_back({s.at("from").get<double>(), s.at("energy").get<double>()});
        for (const auto& s : j.at("onsetStrength")) a.track.onsetStrength.push_back(s.get<float>());
        for (const auto& s : j.at("beatStrength")) a.track.beatStrength.push_back(s.get<double>());
    } catch (const json::exception& e) {
        return error = e.what(), false;
    }
    // Onsets and their strengths, and beats and theirs, are matched by index, so their lengths
    // must agree. An empty section list is refused because SectionFinder gives at least one
    // section to a song with beats.
    if (!ReadTimes(j, "beats", a.track.beats) || !ReadTimes(j, "onsets", a.track.onsets) ||
        a.track.onsets.size() != a.track.onsetStrength.size() || a.track.beatStrength.size() != a.track.beats.size() ||
        a.sections.empty())
        return error = "beats, onsets or sections missing or out of order", false;
    out = std::move(a);
    return true;
}

SongAnalysis SongAnalyser::Analyse(const DecodedSong& song, const std::string& id, const std::string& title,
                                   const Progress& progress) {
    SongAnalysis a;
    a.id = id;
    a.title = title;
    a.seconds = song.seconds();
    float peak = 0;
    for (float s : song.mono) peak = std::max(peak, std::abs(s));
    // A peak under 0.001 of full scale (-60 dB) counts as silence, and is caught before the
    // tracker spends time on the song.
    if (peak < 1e-3f) throw SongError(SongProblem::Silent, title + ": silent");
    a.track = BeatTracker::Track(song, progress);
    BeatAligner::Align(a.track);
    // Counted after Align, which can add beats or take some away.
    if (a.track.beats.size() < static_cast<size_t>(kMinBeats))
        throw SongError(SongProblem::TooFewBeats, title + ": " + std::to_string(a.track.beats.size()) +
                                                      " beats, a level needs " + std::to_string(kMinBeats));
    // Needs the aligned beats: strengths taken earlier would no longer pair up with them, and
    // FromJson refuses lists of different lengths.
    a.track.beatStrength = TurnPicker::BeatStrengths(a.track);
    // A pulse the music keeps: what starts in it repeats one beat later (the onset row against
    // itself a beat apart), where noise, speech or a drone hardly repeats at all.
    a.clarity = Periodicity(a.track);
    // Clarity rests on the tempo that Align leaves behind, so it too has to wait for the
    // alignment.
    if (a.clarity < kMinClarity)
        throw SongError(SongProblem::NoBeat, title + ": no steady beat (clarity " + std::to_string(a.clarity) + ")");
    a.sections = SectionFinder::Find(a.track);
    return a;
}

} // namespace songanalysis
