#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// When the cube turns in the current level: the turns (seconds of music, ascending) of the beat
// map its level scene names (GameplayScript.beatMap, "music/piano.beats.json").
class TurnTimes {
public:
    // The turns of the beat map at that asset path; nothing (logged) when the path is empty or
    // the file is missing or not a beat map.
    static std::optional<std::vector<double>> Load(engine::Engine& world, const std::string& beatMap);
};

} // namespace game
