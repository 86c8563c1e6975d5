#pragma once
#include <stdexcept>
#include <string>

namespace levelgen {

// A level cannot be made: names the file and the field that is wrong.
class LevelGenError : public std::runtime_error {
public:
    LevelGenError(const std::string& file, const std::string& field, const std::string& message)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + message) {}
};

} // namespace levelgen
