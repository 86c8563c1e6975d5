#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

class AutoPlayer;
struct AppOptions;

// Goes from the first scene (the registry) to a level as the level selection would: the level
// index becomes the profile's currentLevel and the level's scene from GameManager.gameScenes is
// loaded. Optionally stores a graphics quality and puts an AutoPlayer on a persistent object.
class LevelStarter {
public:
    // level is 1-based. False (logged) when the registry is missing, the level is not in
    // gameScenes or its scene cannot be loaded.
    static bool Start(engine::Engine& world, const AppOptions& o, AutoPlayer** player);
};

} // namespace app
