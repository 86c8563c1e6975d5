#pragma once
#include "tools/musicsynth/Adsr.h"

namespace musicsynth {

// ADSR level generator for one note, advanced one sample at a time. The key is released at
// offSample; a sound with no sustain is released as soon as its decay has died away.
class Envelope {
public:
    Envelope(const Adsr& adsr, double sampleRate, long offSample);

    float Next();
    long length() const { return off_ + release_; }

private:
    long attack_;
    long off_;
    long release_;
    float sustain_;
    double decayCoef_;
    double releaseCoef_;
    double over_ = 1.0; // level above sustain, decays towards 0
    double releaseLevel_ = 0.0;
    long n_ = 0;
    float level_ = 0.0f;
};

} // namespace musicsynth
