#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line per call, to stderr and (once OpenFile ran) a rotating file in the data folder.
// Safe to call from any thread. Tests, input scripts (expect-log, wait-log) and the journeys match
// lines by their exact text: reword a line only together with every place that quotes it.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a rotating log file (1 MiB x 3, each starting with the session's first lines). Called
    // once by the app when it knows the data folder.
    static void OpenFile(const std::string& path);
    // Silences stderr output (benchmarks); captures and the file still receive every line.
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Collects every line logged while it lives, for tests that assert on exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    // True when some line of that level contains the fragment.
    bool ContainsFragment(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

} // namespace engine
