/*
 * Moves an object in steps to a world-space goal, then stops or shuttles between goal and start.
 * Start fixes both end points, and it and the delayed starters schedule StartMovement by name, so
 * that name must stay in step with the strings. StartMovement sets the flag without which Update
 * does nothing; Update clears it on arrival.
 */
#include "game/play/TweenMovementInspectorButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/play/PositionSlerp.h"

namespace game {

namespace {
// A squared distance, so the object counts as arrived within 0.00001 units.
constexpr float kArrived = 1e-10f;
constexpr float kTurnDistance = 0.1f;
} // namespace

void TweenMovementInspectorButton::Start() {
    startPosition_ = transform().position();
    // Must come before finalTargetPos_ is copied, or loops would return to the unmasked goal.
    if (!setX) targetPos.x = startPosition_.x;
    if (!setY) targetPos.y = startPosition_.y;
    if (!setZ) targetPos.z = startPosition_.z;
    finalTargetPos_ = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovementInspectorButton::Update() {
    if (!enableMovement_) return;
    engine::Transform& t = transform();
    t.SetPosition(PositionSlerp(t.position(), targetPos, speed));
    const engine::Vector3 left = targetPos - t.position();

    if (state == State::REACHPOINT) {
        if (glm::dot(left, left) < kArrived) enableMovement_ = false;
        return;
    }
    if (glm::length(left) >= kTurnDistance) return;
    // With cycle 2, reaching the goal counts 1 and keeps the goal, the next update counts 2 and
    // turns back, and reaching the start stops the movement.
    if (curcycle_ < cycle) {
        targetPos = targetSwich_ ? startPosition_ : finalTargetPos_;
        targetSwich_ = !targetSwich_;
        ++curcycle_;
    } else {
        enableMovement_ = false;
    }
}

void TweenMovementInspectorButton::StartMovementwithRandromDelay() {
    Invoke("StartMovement", engine().random().Range(minRandDelay, maxRandDelay));
}

void TweenMovementInspectorButton::StartMovementwithFixedDelay() { Invoke("StartMovement", maxFixedDelay); }

void TweenMovementInspectorButton::StartMovement() { enableMovement_ = true; }

void TweenMovementInspectorButton::SetCurPosAsTargetPosition() {
    const engine::Vector3 here = transform().position();
    if (setX) targetPos.x = here.x;
    if (setY) targetPos.y = here.y;
    if (setZ) targetPos.z = here.z;
}

} // namespace game
