#pragma once

namespace engine {

// The music channel's clock as a pure state machine: it moves only by Advance(), stops at the
// clip's end (back to 0, like a finished source) or wraps when looping.
//
// Two positions are kept apart. The decoder position is where the track is being read for the
// device; the music clock (Position) is what gameplay reads, `lead` seconds behind the decoder:
// the output latency, so that the clock is what the listener hears, plus the player's own
// offset. The lead is fixed when the music starts or is moved. The decoder starts where the
// music is asked to start, so every sample of it is heard; the clock holds there until the
// decoder is the lead ahead (the first sound has reached the listener). A negative lead starts
// the decoder that much earlier instead; a decoder position below 0 is a lead-in: the clock
// runs, nothing sounds yet.
class MusicTimeline {
public:
    void Play(double length, double from, bool loop, double lead = 0.0);
    void Pause();
    void Resume();
    void Stop();
    // Moves the decoder by `seconds` of track; returns how far the music clock moved (nothing
    // while it holds at the start, nothing after the decoder stopped).
    double Advance(double seconds);
    // Sets the music clock (clamped into the clip); the decoder follows at the lead.
    void SetPosition(double seconds, double lead);
    void SetPosition(double seconds) { SetPosition(seconds, lead_); }
    void SetLoop(bool loop) { loop_ = loop; }

    // The music clock: decoder position minus the lead (kept inside the clip when looping).
    double Position() const;
    double DecoderPosition() const { return decoder_; }
    double Lead() const { return lead_; }
    double Length() const { return length_; }
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    bool Loops() const { return loop_; }
    // The clock stands at the start while the decoder has not yet run the lead ahead of it.
    bool Holding() const { return holding_; }

private:
    double length_ = 0.0;
    double decoder_ = 0.0;
    double lead_ = 0.0;
    double start_ = 0.0; // where the clock was set to start
    bool holding_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
};

} // namespace engine
