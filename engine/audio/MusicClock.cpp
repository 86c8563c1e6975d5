#include "engine/audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MusicClock::Restart(double position) {
    position_ = position;
    anchored_ = false;
    sinceAnchor_ = 0;
    firstReport_ = lastReport_ = playedFor_ = 0;
}

double MusicClock::Advance(double dt, std::optional<double> reported) {
    if (!(dt > 0.0)) return 0.0;
    const double before = position_;
    if (!reported || !std::isfinite(*reported)) {
        position_ += dt * rate_;
        return position_ - before;
    }
    if (!anchored_) {
        // The device took its first block somewhere inside the last frame: start from there,
        // never behind where the clock stood.
        anchored_ = true;
        anchorReport_ = firstReport_ = lastReport_ = *reported;
        sinceAnchor_ = playedFor_ = 0;
        position_ = std::max(position_, *reported);
        return position_ - before;
    }
    sinceAnchor_ += dt;
    playedFor_ += dt;
    lastReport_ = *reported;
    if (sinceAnchor_ >= kRateWindow) {
        // Measured over the last window and the next started from here, so a stall or a changed
        // pace is forgotten a window later.
        rate_ = std::clamp((*reported - anchorReport_) / sinceAnchor_, kMinRate, kMaxRate);
        measured_ = true;
        anchorReport_ = *reported;
        sinceAnchor_ = 0;
    }
    const double predicted = position_ + dt * rate_;
    const double error = *reported - predicted;
    const double limit = kSlew * dt;
    position_ = predicted + std::clamp(error, -limit, limit);
    position_ = std::max(before, std::min(position_, *reported + kMaxAhead));
    return position_ - before;
}

} // namespace engine
