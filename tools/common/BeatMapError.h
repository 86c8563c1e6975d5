#pragma once
#include <stdexcept>
#include <string>

namespace tools {

// A beat map that cannot be read or written. The text names the file and, for a wrong value, its
// JSON path, as scene files report theirs: "piano.beats.json: /turns/3: expected seconds".
class BeatMapError : public std::runtime_error {
public:
    // A message that already names the file, as game::BeatMap::Parse writes it.
    explicit BeatMapError(const std::string& message) : std::runtime_error(message) {}
    BeatMapError(const std::string& file, const std::string& message) : std::runtime_error(file + ": " + message) {}
    BeatMapError(const std::string& file, const std::string& path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + message) {}
};

} // namespace tools
