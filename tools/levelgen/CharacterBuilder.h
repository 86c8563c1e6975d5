#pragma once
#include "tools/levelgen/SceneJson.h"

namespace levelgen {

// The player cube: movement, kinematic rigid body with frozen rotation, the "PlayerCube"
// collider, death and trigger handling, and a holder with the five selectable characters (all
// facing -X, the direction of the first leg) plus the extra effect of character 2.
class CharacterBuilder {
public:
    static Json Player(double speed, const Vec3& start);

private:
    static Json Classic();
    static Json Ball();
    static Json Comet();
    static Json CometTrail();
    static Json Robot();
    static Json Wheel();
};

} // namespace levelgen
