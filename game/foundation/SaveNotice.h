#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What the profile store asks of the game flow when a save fails: a notice over the screen that
// the progress is kept while the game runs. The game manager implements it.
class SaveNotice {
public:
    virtual ~SaveNotice() = default;
    // Opens the notice in the screen's orientation; null when it cannot be shown.
    virtual engine::GameObject* OpenSaveFailedNotice() = 0;
};

} // namespace game
