/*
 * Reads a file through a string stream, byte for byte.
 */
#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file sets the failbit of buffer here, yet the result is still an empty string, not
    // nullopt.
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace engine
