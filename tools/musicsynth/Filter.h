#pragma once
#include "tools/musicsynth/FilterParams.h"

namespace musicsynth {

// Resonant state-variable filter (trapezoidal), stable while its cutoff moves.
class Filter {
public:
    Filter(FilterType type, double sampleRate);

    void Set(double cutoffHz, double q);
    float Process(float x);

private:
    FilterType type_;
    double sampleRate_;
    double k_ = 1.4;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

} // namespace musicsynth
