/*
 * Filters one sample at a time through two integrator states. Set changes only the coefficients,
 * so it can be called between samples without losing the state.
 */
#include "tools/musicsynth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace musicsynth {

Filter::Filter(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate) { Set(1000.0, 0.707); }

void Filter::Set(double cutoffHz, double q) {
    // The tangent below grows without bound towards half the sample rate, hence the upper limit:
    // 21600 Hz at 48000.
    const double fc = std::clamp(cutoffHz, 20.0, 0.45 * sampleRate_);
    const double g = std::tan(std::numbers::pi * fc / sampleRate_);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Filter::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
    case FilterType::Lowpass: return static_cast<float>(v2);
    case FilterType::Bandpass: return static_cast<float>(v1 * k_);
    case FilterType::Highpass: return static_cast<float>(x - k_ * v1 - v2);
    }
    return static_cast<float>(v2);
}

} // namespace musicsynth
