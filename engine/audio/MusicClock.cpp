#include "engine/audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MusicClock::Restart(double position, bool awaitDevice) {
    position_ = position;
    awaiting_ = awaitDevice;
    anchored_ = false;
    now_ = 0;
    first_ = count_ = 0;
    firstReport_ = lastReport_ = playedFor_ = 0;
}

void MusicClock::Note(double at, double reported) {
    // At most 120 readings a second: the window stays kRateWindow long at any frame rate.
    if (count_ > 0 && at - readings_[static_cast<size_t>((first_ + count_ - 1) % kReadings)].at < 1.0 / 120) return;
    if (count_ == kReadings) {
        first_ = (first_ + 1) % kReadings;
        --count_;
    }
    readings_[static_cast<size_t>((first_ + count_) % kReadings)] = {at, reported};
    ++count_;
    while (count_ > 2 && at - readings_[static_cast<size_t>(first_)].at > kRateWindow) {
        first_ = (first_ + 1) % kReadings;
        --count_;
    }
}

void MusicClock::MeasureRate() {
    if (count_ < 8) return;
    const Reading& oldest = readings_[static_cast<size_t>(first_)];
    const Reading& newest = readings_[static_cast<size_t>((first_ + count_ - 1) % kReadings)];
    if (newest.at - oldest.at < 0.5) return;
    // Least squares over the window, relative to its oldest reading for precision.
    double st = 0, sr = 0;
    for (int i = 0; i < count_; ++i) {
        const Reading& r = readings_[static_cast<size_t>((first_ + i) % kReadings)];
        st += r.at - oldest.at;
        sr += r.reported - oldest.reported;
    }
    const double mt = st / count_, mr = sr / count_;
    double stt = 0, str = 0;
    for (int i = 0; i < count_; ++i) {
        const Reading& r = readings_[static_cast<size_t>((first_ + i) % kReadings)];
        const double t = r.at - oldest.at - mt;
        stt += t * t;
        str += t * (r.reported - oldest.reported - mr);
    }
    if (!(stt > 0)) return;
    rate_ = std::clamp(str / stt, kMinRate, kMaxRate);
    if (newest.at - oldest.at >= 1.0) measured_ = true;
}

double MusicClock::Advance(double dt, std::optional<double> reported) {
    if (!(dt > 0.0)) return 0.0;
    const double before = position_;
    if (!reported || !std::isfinite(*reported)) {
        // Before the device's first report: held when it is awaited, else on the frame time.
        if (awaiting_ && !anchored_) return 0.0;
        position_ += dt * rate_;
        return position_ - before;
    }
    now_ += dt;
    if (!anchored_) {
        // The device began somewhere inside the last frame: start from its report, never behind
        // where the clock stood and never more than the frame's time ahead.
        anchored_ = true;
        firstReport_ = lastReport_ = *reported;
        playedFor_ = 0;
        position_ = std::clamp(*reported, position_, position_ + dt);
        Note(now_, *reported);
        return position_ - before;
    }
    playedFor_ += dt;
    lastReport_ = *reported;
    Note(now_, *reported);
    MeasureRate();
    const double predicted = position_ + dt * rate_;
    const double error = *reported - predicted;
    const double limit = std::min(kSlew * dt, kMaxStep);
    position_ = predicted + std::clamp(error * std::min(1.0, dt / kFollow), -limit, limit);
    position_ = std::max(before, std::min(position_, *reported + kMaxAhead));
    return position_ - before;
}

} // namespace engine
