#pragma once
#include <optional>

#include "tools/musicsynth/FilterParams.h"

namespace musicsynth {

enum class Waveform { Sine, Saw, Square, Triangle, Noise };

// One sound source of an instrument. Partials of a piano, inharmonic bell partials, detuned pad
// saws and a pitch-swept kick are all this one struct with different settings.
struct OscillatorParams {
    Waveform wave = Waveform::Sine;
    float level = 1.0f;
    float ratio = 1.0f;      // multiple of the note frequency
    float cents = 0.0f;      // detune
    float fixedHz = 0.0f;    // > 0: ignores the note's pitch (drums)
    float sweep = 1.0f;      // pitch starts at this multiple and falls back to 1
    float sweepTime = 0.05f; // time constant of that fall, seconds
    float decay = 0.0f;      // own exponential decay time constant, seconds; 0 = none
    float fmRatio = 0.0f;    // phase-modulating sine at this multiple of the oscillator frequency
    float fmIndex = 0.0f;    // modulation depth; follows the oscillator's own decay
    float pan = 0.0f;        // -1 left .. 1 right, added to the instrument's pan
    std::optional<FilterParams> filter;
};

} // namespace musicsynth
