#include "tools/levelgen/JsonFile.h"

#include <fstream>

#include "tools/levelgen/LevelGenError.h"

namespace levelgen {

nlohmann::json ReadJsonObject(const std::string& path, const std::string& missing) {
    std::ifstream in(path);
    if (!in) throw LevelGenError(path, "", missing);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LevelGenError(path, "", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw LevelGenError(path, "", "expected a JSON object");
    return j;
}

} // namespace levelgen
