#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// When the cube turns in the current level: the "turns" list (seconds of music, ascending) of the
// beat map written next to the level's track ("Music/piano.ogg" has "Music/piano.beats.json").
class TurnTimes {
public:
    // The turns of the profile's current level; nothing (logged) when the level has no track or
    // its beat map is missing or unreadable.
    static std::optional<std::vector<double>> ForCurrentLevel(engine::Engine& world);
    // The turns in a beat map's text; nothing with `error` set when the list is missing, empty,
    // not numbers or not ascending.
    static std::optional<std::vector<double>> Parse(const std::string& text, std::string& error);
};

} // namespace game
