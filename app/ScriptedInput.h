#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace app {

// One press given on the command line: a tap at a window pixel or the back key, in a frame.
struct ScriptedEvent {
    int frame = 1;
    bool backKey = false;
    float x = 0;
    float y = 0;
};

// Presses given on the command line (--tap, --back-key), so a run can walk through the menus
// by itself for a screenshot or a check, as a player's finger would.
class ScriptedInput {
public:
    // "X,Y@FRAME" (window pixels, 1-based frame); nothing when malformed.
    static std::optional<ScriptedEvent> ParseTap(const std::string& text);
    // Queues what happens in this frame: a tap goes down and up on its pixel; the back key goes
    // down, and up again in the next frame.
    static void Queue(const std::vector<ScriptedEvent>& events, int frame, engine::Input& input);
};

} // namespace app
