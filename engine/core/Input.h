#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Key.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// A mouse or touch event in screen pixels (origin top-left).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
};

// Keys and pointers of the current frame. Window events (or tests) queue events; the frame loop
// applies them at the start of the frame, so "pressed this frame" holds for the whole frame.
class Input {
public:
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueuePointer(const PointerEvent& event);

    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool GetKey(Key key) const { return held_[Index(key)]; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    bool anyPointerDown() const;

    // Called by the frame loop.
    void BeginFrame();

private:
    static int Index(Key k) { return static_cast<int>(k); }
    struct KeyEvent {
        Key key;
        bool down;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerEvent> queuedPointers_;
    std::vector<PointerEvent> pointers_;
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    bool held_[static_cast<int>(Key::Count)] = {};
};

} // namespace engine
