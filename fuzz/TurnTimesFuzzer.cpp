// The turn times the game reads from a level's beat map for its timing feedback and practice
// starts: a list that reads is never empty, never negative and strictly ascending.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/timing/TurnTimes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto turns = game::TurnTimes::Parse(text, error);
    if (!turns) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (turns->empty()) std::abort();
    for (size_t i = 0; i < turns->size(); ++i)
        if ((*turns)[i] < 0 || (i > 0 && (*turns)[i] <= (*turns)[i - 1])) std::abort();
    return 0;
}
