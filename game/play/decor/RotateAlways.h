#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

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

private:
    // The turns about each axis for the speed they were worked out for.
    float turnSpeed_ = 0;
    bool turnsReady_ = false;
    engine::Quaternion turnX_{1, 0, 0, 0}, turnY_{1, 0, 0, 0}, turnZ_{1, 0, 0, 0};
};

} // namespace game
