#include "game/timing/TurnTimes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Resources.h"
#include "game/timing/BeatMap.h"

namespace game {

std::optional<std::vector<double>> TurnTimes::Load(engine::Engine& world, const std::string& beatMap) {
    if (beatMap.empty()) {
        engine::Log::Warning("TurnTimes: the level names no beat map; no timing feedback for this level");
        return std::nullopt;
    }
    const std::string file = world.resources().ResolveAsset(beatMap);
    std::string error = beatMap + ": not found";
    const std::optional<std::string> text = file.empty() ? std::nullopt : engine::ReadTextFile(file, error);
    std::optional<BeatMap> map = text ? BeatMap::Parse(*text, beatMap, error) : std::nullopt;
    if (!map) {
        engine::Log::Warning("TurnTimes: " + error + "; no timing feedback for this level");
        return std::nullopt;
    }
    return std::move(map->turns);
}

} // namespace game
