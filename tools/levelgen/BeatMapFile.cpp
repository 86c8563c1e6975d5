/*
 * Turns a beat map's JSON into a checked BeatMapFile and throws a LevelGenError at the first check
 * that fails. The scalars are read first, since the loop over the turns compares each time with
 * the duration. Times and beat indices are then copied side by side, so entry i of both vectors
 * belongs to the same turn.
 */
#include "tools/levelgen/BeatMapFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/levelgen/JsonFile.h"
#include "tools/levelgen/LevelGenError.h"

namespace levelgen {

BeatMapFile BeatMapFile::Load(const std::string& path) {
    using nlohmann::json;
    const json j = ReadJsonObject(path, "beat map cannot be read (is the music built?)");
    auto number = [&](const char* key) {
        if (!j.contains(key) || !j[key].is_number()) throw LevelGenError(path, key, "missing or not a number");
        return j[key].get<double>();
    };
    BeatMapFile b;
    b.file = path;
    b.beatInterval = number("beatInterval");
    b.duration = number("duration");
    // The fraction is cut off: 4.9 becomes 4, while 0.5 becomes 0 and fails the check below.
    b.beatsPerBar = static_cast<int>(number("beatsPerBar"));
    if (b.beatInterval <= 0.05 || b.beatInterval > 5) throw LevelGenError(path, "beatInterval", "out of range");
    if (b.beatsPerBar < 1) throw LevelGenError(path, "beatsPerBar", "must be at least 1");
    if (!j.contains("turns") || !j["turns"].is_array()) throw LevelGenError(path, "turns", "missing or not an array");
    if (!j.contains("turnBeats") || !j["turnBeats"].is_array())
        throw LevelGenError(path, "turnBeats", "missing or not an array");
    const json& turns = j["turns"];
    const json& beats = j["turnBeats"];
    if (turns.empty()) throw LevelGenError(path, "turns", "a level needs at least one turn");
    if (turns.size() != beats.size()) throw LevelGenError(path, "turnBeats", "must have one entry per turn");
    for (size_t i = 0; i < turns.size(); ++i) {
        const std::string field = "turns/" + std::to_string(i);
        if (!turns[i].is_number()) throw LevelGenError(path, field, "expected seconds");
        if (!beats[i].is_number_integer()) throw LevelGenError(path, "turnBeats/" + std::to_string(i), "expected a beat index");
        const double t = turns[i].get<double>();
        // The empty test keeps back() off an empty vector. Equal times are refused too: 1.5 after
        // 1.5 fails.
        if (t <= 0 || (!b.turns.empty() && t <= b.turns.back()))
            throw LevelGenError(path, field, "turns must be positive and ascending");
        // A duration of zero or less is caught here, as the first turn is already known to be
        // above zero.
        if (t >= b.duration) throw LevelGenError(path, field, "turn after the end of the music");
        b.turns.push_back(t);
        b.turnBeats.push_back(beats[i].get<int>());
    }
    return b;
}

} // namespace levelgen
