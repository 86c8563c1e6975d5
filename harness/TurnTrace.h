#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
namespace app {
class Backends;
}
namespace game {
class PlayerMovement;
}

namespace harness {

// For the press-to-turn bench (--turn-trace N): once the level is up it prints
// "turn-trace: ready X Y" (the window's middle on the screen), then for each turn of the cube
// "turn-trace: turn K at S", S being the steady clock's second at which the turn was made: found
// from where the cube turned, on the game clock, and taken to the wall clock through the frames'
// times. The cube neither falls nor dies, so it turns on straight legs whatever the taps; the run
// ends half a second after turn N.
class TurnTrace {
public:
    TurnTrace(engine::Engine& world, app::Backends& backends, int turns)
        : world_(world), backends_(backends), turns_(turns) {}

    // An exit code once the run is over.
    std::optional<int> BeforeFrame();
    void AfterFrame();

private:
    struct FrameTime {
        double wall, game;
    };
    game::PlayerMovement* Cube();
    std::optional<double> WallAt(double game) const;

    engine::Engine& world_;
    app::Backends& backends_;
    int turns_;
    engine::Ref<game::PlayerMovement> cube_;
    bool ready_ = false;
    bool started_ = false;
    bool onX_ = true;
    double refAlong_ = 0, refTime_ = 0;
    double wall_ = 0;
    double endAt_ = 0;
    int made_ = 0;
    std::vector<FrameTime> frames_;
};

} // namespace harness
