#pragma once
#include <stdexcept>
#include <string>

namespace musicsynth {

// A problem in a score file; what() reads "file:line: message" so the author can jump to it.
class ScoreError : public std::runtime_error {
public:
    ScoreError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

} // namespace musicsynth
