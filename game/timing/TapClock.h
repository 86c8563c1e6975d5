#pragma once

namespace engine {
class AudioSource;
}

namespace game {

// The one place that says when a tap happened on the music's clock. Today that is the play time
// of the music source as the game reads it in the frame the tap is read (before that frame's
// physics steps); a tap carrying its own event time can replace it here, and every user of tap
// times (turn timing, calibration) follows.
class TapClock {
public:
    // Seconds of music at the tap; 0 without a source.
    static double MusicTimeOfTap(const engine::AudioSource* music);
};

} // namespace game
