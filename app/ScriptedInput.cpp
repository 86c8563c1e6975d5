/*
 * Turns a press given as text into an event and puts the events that are due into the engine's
 * input queue, frame by frame.
 */
#include "app/ScriptedInput.h"

#include <cstdio>

#include "engine/core/Input.h"

namespace app {

std::optional<ScriptedEvent> ScriptedInput::ParseTap(const std::string& text) {
    ScriptedEvent e;
    int used = 0;
    // %n stores the characters read and is not counted in the result, so trailing text fails the
    // size test: "10,20@3x" yields 3 values, but used is 7 of 8.
    if (std::sscanf(text.c_str(), "%f,%f@%d%n", &e.x, &e.y, &e.frame, &used) != 3 ||
        used != static_cast<int>(text.size()) || e.frame < 1 || e.x < 0 || e.y < 0)
        return std::nullopt;
    return e;
}

void ScriptedInput::Queue(const std::vector<ScriptedEvent>& events, int frame, engine::Input& input) {
    for (const ScriptedEvent& e : events) {
        // A back press spans two calls: with frame 3, the down is queued in frame 3 and the up in
        // frame 4.
        if (e.backKey) {
            if (e.frame == frame) input.QueueKeyDown(engine::Key::Escape);
            if (e.frame + 1 == frame) input.QueueKeyUp(engine::Key::Escape);
        } else if (e.frame == frame) {
            input.QueuePointer({engine::PointerPhase::Down, 0, {e.x, e.y}});
            input.QueuePointer({engine::PointerPhase::Up, 0, {e.x, e.y}});
        }
    }
}

} // namespace app
