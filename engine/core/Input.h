#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Key.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// A mouse or touch event in screen pixels (origin top-left).
struct PointerEvent {
    PointerEvent() = default;
    PointerEvent(PointerPhase phase, int pointerId, Vector2 position, std::optional<double> age = std::nullopt)
        : phase(phase), pointerId(pointerId), position(position), age(age) {}

    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
    // When it happened: seconds of real time before the start of the frame that applies it.
    // Empty when not known; the event then counts as happening at the frame's input.
    std::optional<double> age;
};

// Keys and pointers of the current frame. Window events (or tests) queue events; the frame loop
// applies them at the start of the frame, so "pressed this frame" holds for the whole frame.
//
// Presses may carry their own time (an age: seconds before the frame began; the window's events
// do). While a press is being handled (a UI element's pointer-down, or a key handler that opens
// a PressScope) pressAge() tells when it happened, so gameplay can apply it at its own moment
// rather than the frame's: Time::GameTimeAgo(age) is the game time of the press and
// AudioSource::TimeAt of that the music time of it.
class Input {
public:
    void QueueKeyDown(Key key, std::optional<double> age = std::nullopt);
    void QueueKeyUp(Key key);
    void QueuePointer(const PointerEvent& event);
    // A file dropped onto the window (a song to add, say); seen for one frame.
    void QueueDroppedFile(std::string path);

    // The press now being handled, for as long as the scope lives.
    class PressScope {
    public:
        PressScope(Input& input, std::optional<double> age) : input_(input), saved_(input.pressAge_) {
            input.pressAge_ = age;
        }
        ~PressScope() { input_.pressAge_ = saved_; }
        PressScope(const PressScope&) = delete;
        PressScope& operator=(const PressScope&) = delete;

    private:
        Input& input_;
        std::optional<double> saved_;
    };
    // The age of the press being handled now; empty outside one or when it has no time.
    std::optional<double> pressAge() const { return pressAge_; }

    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    // The age of this frame's first press of the key; empty when it has none or no time.
    std::optional<double> KeyDownAge(Key key) const { return downAge_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool GetKey(Key key) const { return held_[Index(key)]; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    bool anyPointerDown() const;
    const std::vector<std::string>& droppedFiles() const { return dropped_; }

    // Called by the frame loop.
    void BeginFrame();

private:
    static int Index(Key k) { return static_cast<int>(k); }
    struct KeyEvent {
        Key key;
        bool down;
        std::optional<double> age;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerEvent> queuedPointers_;
    std::vector<PointerEvent> pointers_;
    std::vector<std::string> queuedDrops_, dropped_;
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    bool held_[static_cast<int>(Key::Count)] = {};
    std::optional<double> downAge_[static_cast<int>(Key::Count)] = {};
    std::optional<double> pressAge_;
};

} // namespace engine
