#pragma once

#include <functional>
#include <optional>

namespace engine {
class AudioSource;
class Engine;
class Input;
} // namespace engine

namespace game {

// The one place that says when a tap happened on the music's clock: the music's position at the
// press's own moment (its event time stamp) while a press is being handled, else the position the
// game reads this frame. The clock already holds the output latency and the player's offset.
class TapClock {
public:
    // Seconds of music at the tap (or now, outside a press); 0 without a source.
    static double MusicTimeOfTap(const engine::AudioSource* music);
    // The game time of the press being handled, at its own moment; the frame's time for a press
    // without a time stamp (a script, fixed frames) or outside a press. What the HUD hands the
    // cube with a tap's turn.
    static double GameTimeOfTap(engine::Engine& world);
    // The keys that tap like a finger (A, Enter, Space, Return): for the first one down this
    // frame, calls `tap` inside a press that keeps the key's own time. True if one was down.
    static bool TapKeyDown(engine::Input& input, const std::function<void()>& tap);
};

} // namespace game
