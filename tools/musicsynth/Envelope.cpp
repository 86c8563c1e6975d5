#include "tools/musicsynth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace musicsynth {

Envelope::Envelope(const Adsr& adsr, double sampleRate, long offSample)
    // A millisecond of attack and five of release at least, so no note starts or stops with a click.
    : attack_(std::max(1L, static_cast<long>(std::max(adsr.attack, 0.001f) * sampleRate))),
      off_(offSample),
      release_(static_cast<long>(std::max(adsr.release, 0.005f) * sampleRate)),
      sustain_(adsr.sustain),
      decayCoef_(std::exp(-4.0 / (std::max(adsr.decay, 0.001f) * sampleRate))),
      releaseCoef_(std::exp(-4.0 / static_cast<double>(release_))) {
    if (sustain_ < 0.001f) {
        long dies = attack_ + static_cast<long>(1.5 * adsr.decay * sampleRate);
        off_ = std::min(off_, dies);
    }
    off_ = std::max(off_, 1L);
}

float Envelope::Next() {
    if (n_ < off_) {
        if (n_ < attack_) {
            level_ = static_cast<float>(n_ + 1) / static_cast<float>(attack_);
        } else {
            over_ *= decayCoef_;
            level_ = static_cast<float>(sustain_ + (1.0 - sustain_) * over_);
        }
        releaseLevel_ = level_;
    } else {
        const long r = n_ - off_;
        releaseLevel_ *= releaseCoef_;
        // The linear taper makes sure the tail really reaches zero at the end of the release.
        level_ = static_cast<float>(releaseLevel_ * (1.0 - static_cast<double>(r) / release_));
        if (r >= release_) level_ = 0.0f;
    }
    ++n_;
    return level_;
}

} // namespace musicsynth
