#pragma once
#include "engine/core/Component.h"

namespace game {

// Turns its object by `speed` degrees about each switched-on own axis (x, then y, then z) in
// every physics step; the step is the unit, so nothing is scaled by time.
class RotateAlways : public engine::Component {
public:
    float speed = 1.0f;
    bool xRotation = false;
    bool yRotation = false;
    bool zRotation = false;

    void FixedUpdate() override;
    static void Bind(engine::TypeBuilder<RotateAlways>& type);
};

} // namespace game
