#pragma once
#include <cstdint>

namespace engine {

// One start of an effect clip on one of the device's voices. The serial tells it apart from a
// later sound on the same voice, so a stale handle cannot pause or stop someone else's sound.
struct EffectVoice {
    int voice = -1; // -1: nothing was started (no free voice, or no clip)
    std::uint64_t serial = 0;

    bool started() const { return voice >= 0; }
};

} // namespace engine
