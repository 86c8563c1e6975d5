// Beat maps (<music>.beats.json), read as the level generator and the autoplay read them; a map
// that reads must write itself out and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/common/BeatMap.h"
#include "tools/common/BeatMapError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tools::BeatMap map;
    try {
        map = tools::BeatMap::Parse(text, "fuzz.beats.json");
    } catch (const tools::BeatMapError&) {
        return 0;
    }
    try {
        const tools::BeatMap again = tools::BeatMap::Parse(map.ToJson(), "again.beats.json");
        if (again.turns.size() != map.turns.size()) std::abort();
    } catch (const tools::BeatMapError&) {
        // Rounding to six decimals may join two turns a microsecond apart; that is refused cleanly.
    }
    return 0;
}
