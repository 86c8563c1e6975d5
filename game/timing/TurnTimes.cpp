/*
 * Finds the turn times of the level the profile is on. ForCurrentLevel derives the beat map's path
 * from the level's music track, reads the file and passes its text to Parse, which takes only the
 * "turns" list. Failures give an empty result, not an exception.
 */
#include "game/timing/TurnTimes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Resources.h"
#include "game/foundation/BackgroundMusic.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"

namespace game {

std::optional<std::vector<double>> TurnTimes::Parse(const std::string& text, std::string& error) {
    // The false turns exceptions off: a syntax error gives a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto list = doc.find("turns");
    if (list == doc.end() || !list->is_array() || list->empty()) {
        error = "/turns: expected a list of seconds";
        return std::nullopt;
    }
    std::vector<double> turns;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& t = (*list)[i];
        // The type test comes first, as get would throw on a string. The first turn may be 0; each
        // later one must be greater than the one before.
        if (!t.is_number() || t.get<double>() < 0 || (!turns.empty() && t.get<double>() <= turns.back())) {
            error = "/turns/" + std::to_string(i) + ": expected seconds after the turn before";
            return std::nullopt;
        }
        turns.push_back(t.get<double>());
    }
    return turns;
}

std::optional<std::vector<double>> TurnTimes::ForCurrentLevel(engine::Engine& world) {
    UserPrefs* prefs = Toolbox::Prefs();
    BackgroundMusic* music = Toolbox::Music();
    if (!prefs || !music) return std::nullopt;
    const int level = prefs->currentLevel;
    const std::optional<std::string> track = music->LevelTrackPath(level);
    if (!track) {
        engine::Log::Warning("TurnTimes: level index " + std::to_string(level) + " has no track, so no turn times");
        return std::nullopt;
    }
    std::string path = *track;
    // Cuts only the last extension: "music/piano.ogg" becomes "music/piano.beats.json".
    if (const auto dot = path.rfind('.'); dot != std::string::npos) path.resize(dot);
    path += ".beats.json";
    const std::string file = world.resources().ResolveAsset(path);
    // Stands as the reason when the path resolves to no file; reading and parsing get the same
    // string for theirs.
    std::string error = "not found";
    std::optional<std::string> text = file.empty() ? std::nullopt : engine::ReadTextFile(file, error);
    std::optional<std::vector<double>> turns = text ? Parse(*text, error) : std::nullopt;
    if (!turns) engine::Log::Warning("TurnTimes: " + path + ": " + error + "; no timing feedback for this level");
    return turns;
}

} // namespace game
