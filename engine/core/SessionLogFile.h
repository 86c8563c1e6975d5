#pragma once
#include <cstddef>
#include <mutex>
#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>
#include <string>
#include <vector>

namespace engine {

// A log file that rotates by size (trellune.log -> trellune.1.log -> ... -> dropped) and starts
// every file it rotates to with the first lines of this session, so the start of a run (versions,
// backends, data folder) survives however much is logged after it.
class SessionLogFile : public spdlog::sinks::base_sink<std::mutex> {
public:
    SessionLogFile(std::string path, std::size_t maxBytes, std::size_t maxFiles, std::size_t headLines = 40);

    // The name of the file `index` rotations back ("trellune.log", "trellune.1.log", ...).
    static std::string FileName(const std::string& path, std::size_t index);

    static constexpr const char* kHeadStart = "--- the first lines of this session, kept across log rotation ---\n";
    static constexpr const char* kHeadEnd = "--- later lines of this session follow ---\n";

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    void Rotate();
    void WriteHead();

    std::string path_;
    std::size_t maxBytes_;
    std::size_t maxFiles_;
    std::size_t headLines_;
    // The session's first lines as written (each cut to a few hundred bytes).
    std::vector<std::string> head_;
    std::size_t size_ = 0;
    spdlog::details::file_helper file_;
};

} // namespace engine
