#pragma once

namespace engine {
class Engine;
}

namespace app {

// The popups' form follows the window: a window wider than tall gets the landscape popups.
class WindowShape {
public:
    // Sets the game flow's isPortrait from the window size; nothing without a game flow.
    static void Apply(engine::Engine& world);
};

} // namespace app
