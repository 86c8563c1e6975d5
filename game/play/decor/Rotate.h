#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// Spins its object about its own y axis (or its own x axis with `right`) at `speed` degrees per
// second of game time.
class Rotate : public engine::Component {
public:
    float speed = 1.0f;
    bool right = false;

    void Update() override;
    static void Bind(engine::TypeBuilder<Rotate>& type);

private:
    // The turn of the last frame: frames of one length turn by the same step.
    float stepDegrees_ = 0;
    bool stepRight_ = false;
    bool stepReady_ = false;
    engine::Quaternion step_{1, 0, 0, 0};
};

} // namespace game
