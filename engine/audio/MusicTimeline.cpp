#include "engine/audio/MusicTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MusicTimeline::Play(double length, double from, bool loop, double lead) {
    length_ = std::max(0.0, length);
    loop_ = loop;
    paused_ = false;
    playing_ = length_ > 0.0;
    decoder_ = 0.0;
    SetPosition(from, lead);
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
    holding_ = false;
    decoder_ = 0.0;
    lead_ = 0.0;
    start_ = 0.0;
}

double MusicTimeline::Advance(double seconds) {
    if (!playing_ || !(seconds > 0.0)) return 0.0;
    double held = 0.0;
    if (holding_) {
        const double until = start_ + lead_ - decoder_;
        held = std::clamp(until, 0.0, seconds);
        if (until <= seconds) holding_ = false;
    }
    decoder_ += seconds;
    if (decoder_ < length_) return seconds - held;
    if (loop_ && length_ > 0.0) {
        decoder_ = std::fmod(decoder_, length_);
        return seconds - held;
    }
    const double moved = seconds - (decoder_ - length_);
    Stop();
    return std::max(0.0, moved - held);
}

double MusicTimeline::Position() const {
    if (!playing_ && !paused_) return 0.0;
    const double at = holding_ ? start_ : decoder_ - lead_;
    if (loop_ && length_ > 0.0) return std::fmod(std::fmod(at, length_) + length_, length_);
    return std::clamp(at, 0.0, length_);
}

// Clamped into the clip, as a source's time is.
void MusicTimeline::SetPosition(double seconds, double lead) {
    if (!std::isfinite(seconds) || !std::isfinite(lead)) return;
    const double last = length_ > 0.0 ? std::nextafter(length_, 0.0) : 0.0;
    lead_ = lead;
    start_ = std::clamp(seconds, 0.0, last);
    // The decoder starts at the clock's start, so nothing of the track goes unheard; only a lead
    // below 0 (a player who hears early) starts it that much before the clock.
    decoder_ = start_ + std::min(lead, 0.0);
    holding_ = lead > 0.0;
}

} // namespace engine
