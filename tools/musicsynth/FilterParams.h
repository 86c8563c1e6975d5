#pragma once

namespace musicsynth {

enum class FilterType { Lowpass, Highpass, Bandpass };

// A resonant filter setting; envAmount (Hz) is added to the cutoff at the envelope's peak.
struct FilterParams {
    FilterType type = FilterType::Lowpass;
    float cutoff = 1000.0f;
    float q = 0.707f;
    float envAmount = 0.0f;
};

} // namespace musicsynth
