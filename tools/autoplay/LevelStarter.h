#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace autoplay {

class AutoPlayer;

// Which level to start and how.
struct LevelStart {
    int level = 0;    // 1-based
    int quality = -1; // graphics quality 0..3 stored in the profile first; -1 leaves it
    bool autoplay = false;
    int missTurn = 0; // 1-based turn the autoplay leaves out; 0: none
    bool tapByTouch = false;
    bool reviveOnFail = false; // takes the revive the level fail screen offers
    bool quitAtResult = true;  // false: the run goes on after the result (an input script plays it)
};

// Goes from the first scene (the registry) to a level as the level selection would: the level
// index becomes the profile's currentLevel and the level's scene from GameManager.gameScenes is
// loaded. Optionally stores a graphics quality and puts an AutoPlayer on a persistent object.
class LevelStarter {
public:
    // level is 1-based. False (logged) when the registry is missing, the level is not in
    // gameScenes or its scene cannot be loaded.
    static bool Start(engine::Engine& world, const LevelStart& start, AutoPlayer** player);
    // An AutoPlayer set up as `start` says, on a persistent object: it plays the next level
    // that is loaded (or the one loaded now, before its first tap).
    static AutoPlayer* AttachAutoPlayer(engine::Engine& world, const LevelStart& start);
};

} // namespace autoplay
