#pragma once
#include <cstdint>

#include "tools/musicsynth/InstrumentParams.h"
#include "tools/musicsynth/MixBus.h"
#include "tools/musicsynth/NoteEvent.h"

namespace musicsynth {

// Renders one note of one instrument and adds it to the bus; notes past the bus's end are cut.
class Voice {
public:
    static void Render(const InstrumentParams& instrument, const NoteEvent& note, double beatSeconds, double sampleRate,
                       uint64_t seed, MixBus& bus);
};

} // namespace musicsynth
