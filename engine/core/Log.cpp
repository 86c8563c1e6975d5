/*
 * Sends each log line to one shared spdlog logger and then to every live LogCapture. The logger
 * starts with a stderr sink, and OpenFile adds a file sink beside it. Captures register themselves
 * in the shared state on construction and leave it on destruction, both under the state's mutex.
 * Each capture guards its own entries with a second mutex, taken after the state's one during a
 * write.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/SessionLogFile.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    std::call_once(
        *[] {
            static std::once_flag f;
            return &f;
        }(),
        [] {
            state.console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
            state.logger = std::make_shared<spdlog::logger>("trellune", state.console);
            state.logger->set_pattern("[%l] %v");
            state.logger->set_level(spdlog::level::info);
            // Info lines may stay buffered in the file until a warning or error flushes them.
            state.logger->flush_on(spdlog::level::warn);
        });
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The text goes in as an argument, so braces in it are printed and not parsed as a format.
    s.logger->log(ToSpd(level), "{}", text);
    // Held across the loop so that no capture can finish its destructor while Add is running on
    // it.
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->Add(level, text);
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    try {
        auto file = std::make_shared<SessionLogFile>(path, 1024 * 1024, 3);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Reached only once the file is open; a failed open leaves the logger's sinks as they
        // were, and the warning goes to those.
        s.logger->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        Warning(std::string("Log file not opened: ") + e.what());
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    // The level is set on the console sink, as one on the logger would also silence the file.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so other threads can go on logging while the caller
    // reads it.
    return entries_;
}

// Takes no lock itself: Count locks mutex_, which is not recursive.
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
