// Beat maps (<music>.beats.json), read as the game, the level generator and the autoplay read
// them: a map that reads has turns that are positive, strictly ascending and inside the music,
// one beat index each, or an error naming the file; and it writes itself out and reads back.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/timing/BeatMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::BeatMap> map = game::BeatMap::Parse(text, "fuzz.beats.json", error);
    if (!map) {
        if (error.rfind("fuzz.beats.json: ", 0) != 0) std::abort();
        return 0;
    }
    if (map->turns.empty() || map->turns.size() != map->turnBeats.size()) std::abort();
    for (size_t i = 0; i < map->turns.size(); ++i)
        if (map->turns[i] <= 0 || map->turns[i] >= map->duration || (i > 0 && map->turns[i] <= map->turns[i - 1]))
            std::abort();
    // Rounding to six decimals may join two turns a microsecond apart; that is refused cleanly.
    const std::optional<game::BeatMap> again = game::BeatMap::Parse(map->ToJson(), "again.beats.json", error);
    if (again && again->turns.size() != map->turns.size()) std::abort();
    return 0;
}
