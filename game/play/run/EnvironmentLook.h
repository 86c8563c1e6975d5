#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace game {

// A level's second look, the one of the environment bought for gold: the level generator builds
// the level in its theme's second palette and keeps here the colour each mesh colour takes, with
// the sky, fog, light and camera colours. Put on when the level starts, when the player chose the
// second environment and owns it, and again on the track made afresh at a revive.
class EnvironmentLook : public engine::Component {
public:
    // The environment the next levels are played in: 0 the first, 1 the one bought for gold.
    // Chosen on the environment page before each level from the menu; not kept in the profile.
    static int chosenEnvironment;

    std::vector<engine::Color> meshFrom;
    std::vector<engine::Color> meshTo;
    engine::Color fogColor{1, 1, 1, 1};
    engine::Color skyTop{1, 1, 1, 1};
    engine::Color skyHorizon{1, 1, 1, 1};
    engine::Color skyBottom{1, 1, 1, 1};
    engine::Color ambient{1, 1, 1, 1};
    engine::Color lightColor{1, 1, 1, 1};
    engine::Color cameraBackground{1, 1, 1, 1};

    // The whole scene in the second look, when it is the one chosen and owned.
    void Start() override;

    // The second environment is chosen and the profile owns it.
    static bool SecondChosen();
    // The meshes of `root` and below, the player's cube apart, in the second look's colours; only
    // once the level has started in it.
    void Recolour(engine::GameObject& root) const;

    static void ResetStatics() { chosenEnvironment = 0; }
    static void Bind(engine::TypeBuilder<EnvironmentLook>& type);

private:
    bool applied_ = false;
};

} // namespace game
