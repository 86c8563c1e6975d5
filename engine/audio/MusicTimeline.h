#pragma once

namespace engine {

// The music channel's clock as a pure state machine: it moves only by Advance(), stops at the
// clip's end (back to 0, like a finished source) or wraps when looping.
class MusicTimeline {
public:
    void Play(double length, double from, bool loop);
    void Pause();
    void Resume();
    void Stop();
    void Advance(double seconds);
    void SetPosition(double seconds);
    void SetLoop(bool loop) { loop_ = loop; }

    double Position() const { return position_; }
    double Length() const { return length_; }
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    bool Loops() const { return loop_; }

private:
    double length_ = 0.0;
    double position_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
};

} // namespace engine
