#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace game {

// Starts a level straight from the first scene (the registry), as the level selection would but
// without the menu and the loading popup: the level index becomes the profile's currentLevel and
// the level's scene from GameManager.gameScenes is built at once. For `trellune --level N`.
class LevelStarter {
public:
    // level is 1-based; quality 0..3 is stored in the profile first, -1 leaves it. `beforeLoad`
    // runs once the level is chosen, just before its scene is built (a persistent helper that
    // must see the level from its first frame). False (logged) when the registry is missing, the
    // level is not in gameScenes or its scene cannot be loaded.
    static bool Start(engine::Engine& world, int level, int quality = -1, const std::function<void()>& beforeLoad = {});
};

} // namespace game
