#include "engine/audio/MusicTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MusicTimeline::Play(double length, double from, bool loop) {
    length_ = std::max(0.0, length);
    loop_ = loop;
    paused_ = false;
    playing_ = length_ > 0.0;
    position_ = 0.0;
    SetPosition(from);
}

void MusicTimeline::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void MusicTimeline::Resume() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

void MusicTimeline::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

void MusicTimeline::Advance(double seconds) {
    if (!playing_ || seconds <= 0.0) return;
    position_ += seconds;
    if (position_ < length_) return;
    if (loop_ && length_ > 0.0) {
        position_ = std::fmod(position_, length_);
    } else {
        Stop();
    }
}

// Clamped into the clip, as a source's time is.
void MusicTimeline::SetPosition(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double last = length_ > 0.0 ? std::nextafter(length_, 0.0) : 0.0;
    position_ = std::clamp(seconds, 0.0, last);
}

} // namespace engine
