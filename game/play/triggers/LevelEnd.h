#pragma once
#include "engine/core/Component.h"

namespace game {

// Data on an "EndPoint" volume: the yaw given to the cube's parent object there.
class LevelEnd : public engine::Component {
public:
    float finalRotation = 0;
    static void Bind(engine::TypeBuilder<LevelEnd>& type);
};

} // namespace game
