#pragma once
#include <cstdint>
#include <optional>

#include "tools/common/Random.h"
#include "tools/musicsynth/Filter.h"
#include "tools/musicsynth/OscillatorParams.h"

namespace musicsynth {

// The running state of one OscillatorParams for one note.
class Oscillator {
public:
    Oscillator(const OscillatorParams& spec, double noteHz, double sampleRate, uint64_t seed);

    // Next sample, including the oscillator's level, own decay and own filter.
    float Next();

private:
    const OscillatorParams& spec_;
    double baseHz_;
    double sampleRate_;
    double phase_ = 0.0;
    double modPhase_ = 0.0;
    double amp_ = 1.0;
    double decayCoef_ = 1.0;
    double sweepOver_;
    double sweepCoef_;
    tools::Random noise_;
    std::optional<Filter> filter_;
};

} // namespace musicsynth
