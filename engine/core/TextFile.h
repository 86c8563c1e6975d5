#pragma once
#include <optional>
#include <string>

namespace engine {

// The whole content of a file, or nothing with `error` saying "<file>: cannot be opened".
std::optional<std::string> ReadTextFile(const std::string& file, std::string& error);

} // namespace engine
