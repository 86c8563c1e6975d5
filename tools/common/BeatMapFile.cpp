/*
 * Moves beat maps between disk and memory: loading reads the whole file as bytes and hands the
 * text to the parser, and a failure in either direction becomes a BeatMapError.
 */
#include "tools/common/BeatMapFile.h"

#include <fstream>
#include <sstream>

#include "tools/common/BeatMapError.h"

namespace tools {

BeatMap LoadBeatMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BeatMapError(path, "cannot be opened (is the music built?)");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseBeatMap(text.str(), path);
}

BeatMap ParseBeatMap(const std::string& text, const std::string& file) {
    std::string error;
    std::optional<BeatMap> map = BeatMap::Parse(text, file, error);
    if (!map) throw BeatMapError(error);
    // *map is an lvalue, so without the move the map would be copied.
    return std::move(*map);
}

void SaveBeatMap(const BeatMap& map, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << map.ToJson();
    if (!out) throw BeatMapError(path, "cannot write the beat map");
}

} // namespace tools
