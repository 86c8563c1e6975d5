#pragma once
#include "engine/core/MathTypes.h"

namespace engine {
class Transform;
}

namespace game {

// The movement the two point tweens share: each frame one step towards `targetPos`; in loop mode
// the goal swaps between the two ends until `cycle` legs are done.
struct TweenLeg {
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 finalTargetPos{0, 0, 0};
    int curcycle = 0;
    bool targetSwich = false;

    // One frame's step; false once the movement is over.
    bool Step(engine::Transform& t, engine::Vector3& targetPos, float speed, bool loop, int cycle);
};

} // namespace game
