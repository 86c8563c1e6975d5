#pragma once
#include <string>

#include "game/timing/BeatMap.h"

namespace tools {

// The tools read and write the game's beat maps; these throw BeatMapError naming the file.
using BeatMap = game::BeatMap;

// Reads and checks a beat map file (see game::BeatMap::Parse).
BeatMap LoadBeatMap(const std::string& path);
// The same checks on a file's text; `file` names it in the errors.
BeatMap ParseBeatMap(const std::string& text, const std::string& file);
// Writes the map's ToJson() to path.
void SaveBeatMap(const BeatMap& map, const std::string& path);

} // namespace tools
