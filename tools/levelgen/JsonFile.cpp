/*
 * Both entry points end in one parser, so a file and a string pass the same checks, and failures
 * surface as LevelGenError carrying the path.
 */
#include "tools/levelgen/JsonFile.h"

#include <fstream>
#include <sstream>

#include "tools/levelgen/LevelGenError.h"

namespace levelgen {

nlohmann::json ReadJsonObject(const std::string& path, const std::string& missing) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelGenError(path, "", missing);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonObject(text.str(), path);
}

nlohmann::json ParseJsonObject(const std::string& text, const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { // syntax, and numbers too big for a double
        throw LevelGenError(path, "", std::string("not valid JSON: ") + e.what());
    }
    // Valid JSON may still be an array or a bare number, which has no keys to look up.
    if (!j.is_object()) throw LevelGenError(path, "", "expected a JSON object");
    return j;
}

} // namespace levelgen
