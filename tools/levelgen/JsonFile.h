#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace levelgen {

// Reads a file that must hold one JSON object; throws LevelGenError naming the file otherwise
// (`missing` says what is wrong when it cannot be opened).
nlohmann::json ReadJsonObject(const std::string& path, const std::string& missing);
// The same for a file's text already read.
nlohmann::json ParseJsonObject(const std::string& text, const std::string& path);

} // namespace levelgen
