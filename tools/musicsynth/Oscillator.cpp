/*
 * Produces the samples of one oscillator for one note. The constructor turns pitch, sweep and
 * decay settings into a base frequency and per-sample multipliers; Next evaluates the waveform at
 * the current phase and then advances that state. Phases count cycles and are wrapped into 0 to 1.
 * The spec is held by reference, so it must outlive the oscillator.
 */
#include "tools/musicsynth/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace musicsynth {
namespace {

// The table has one entry more than this, so interpolating from index 4095 can read its neighbour
// without wrapping.
constexpr int kTableSize = 4096;

// A table is much cheaper than std::sin for the thousands of partials a track plays.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// Takes cycles of either sign: -0.25 wraps to 0.75, which is table position 3072 and gives -1.
float Sine(double phase) {
    phase -= std::floor(phase);
    const double pos = phase * kTableSize;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    const auto& t = SineTable();
    return t[static_cast<size_t>(i)] + frac * (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]);
}

// Band-limited step correction: takes the worst aliasing off saw and square edges.
double Blep(double t, double dt) {
    // Just after the edge. With t 0.01 and dt 0.02 the scaled t is 0.5 and the correction -0.25;
    // just before the edge, t 0.99 gives +0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

// A positive fixedHz replaces ratio and cents as well as the note. sweepOver_ holds only the
// excess over the final pitch, so it can decay towards zero.
Oscillator::Oscillator(const OscillatorParams& spec, double noteHz, double sampleRate, uint64_t seed)
    : spec_(spec),
      baseHz_(spec.fixedHz > 0 ? spec.fixedHz : noteHz * spec.ratio * std::pow(2.0, spec.cents / 1200.0)),
      sampleRate_(sampleRate),
      sweepOver_(spec.sweep - 1.0),
      sweepCoef_(std::exp(-1.0 / (spec.sweepTime * sampleRate))),
      noise_(seed) {
    if (spec.decay > 0) decayCoef_ = std::exp(-1.0 / (spec.decay * sampleRate));
    if (spec.filter) {
        filter_.emplace(spec.filter->type, sampleRate);
        filter_->Set(spec.filter->cutoff, spec.filter->q);
    }
}

float Oscillator::Next() {
    const double hz = baseHz_ * (1.0 + sweepOver_);
    sweepOver_ *= sweepCoef_;
    // At most half a cycle per sample, the highest frequency the sample rate can carry.
    const double dt = std::min(hz / sampleRate_, 0.5);
    double value = 0.0;
    switch (spec_.wave) {
    case Waveform::Sine: {
        double pm = 0.0;
        if (spec_.fmIndex > 0) {
            // fmIndex is in radians, while Sine takes cycles, hence the division.
            pm = spec_.fmIndex * amp_ * Sine(modPhase_) / (2.0 * std::numbers::pi);
            modPhase_ += dt * spec_.fmRatio;
            modPhase_ -= std::floor(modPhase_);
        }
        value = Sine(phase_ + pm);
        break;
    }
    // The saw drops at the wrap, so the correction is subtracted: at phase 0 the raw -1 becomes 0,
    // the middle of the jump.
    case Waveform::Saw: value = 2.0 * phase_ - 1.0 - Blep(phase_, dt); break;
    case Waveform::Square: {
        // Shifted by half a cycle, so it wraps where the square falls and places the second
        // correction there.
        double half = phase_ + 0.5;
        half -= std::floor(half);
        value = (phase_ < 0.5 ? 1.0 : -1.0) + Blep(phase_, dt) - Blep(half, dt);
        break;
    }
    case Waveform::Triangle: value = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;
    case Waveform::Noise: value = noise_.Bipolar(); break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    float out = static_cast<float>(value * amp_ * spec_.level);
    amp_ *= decayCoef_;
    if (filter_) out = filter_->Process(out);
    return out;
}

} // namespace musicsynth
