#pragma once
#include "engine/core/Component.h"

namespace game {

// What the four moving-object components share: starting on their own at level start or when a
// trigger starts them after a fixed or a random delay, and the gate that lets them move each
// frame. Each of them decides how it moves.
class Tween : public engine::Component {
public:
    bool enableInStart = false;
    float speed = 0.05f; // interpolation factor per frame
    float minRandDelay = 0;
    float maxRandDelay = 1.0f;
    float maxFixedDelay = 1.0f;

    void StartMovementwithRandromDelay();
    void StartMovementwithFixedDelay();
    void StartMovement();

    bool enableMovement() const { return enableMovement_; }

    static void Bind(engine::TypeBuilder<Tween>& type);

protected:
    Tween() = default;
    // Stopped, it has nothing to do until it is started again: the frame loop passes it by.
    void SetMoving(bool moving);
    bool enableMovement_ = false;
};

} // namespace game
