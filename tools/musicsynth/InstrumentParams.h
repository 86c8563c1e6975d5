#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/musicsynth/Adsr.h"
#include "tools/musicsynth/FilterParams.h"
#include "tools/musicsynth/OscillatorParams.h"

namespace musicsynth {

struct InstrumentParams {
    std::string name;
    int line = 0;
    std::vector<OscillatorParams> oscillators;
    Adsr envelope;
    std::optional<FilterParams> filter;
    float volume = 0.5f;
    float pan = 0.0f;
    float reverb = 0.0f; // send level to the shared room
    float echo = 0.0f;   // send level to the tempo-synced ping-pong delay
    float accent = 0.0f; // how much this instrument's onsets pull turns onto their beat
};

} // namespace musicsynth
