/*
 * Follows another object by covering a share of the remaining distance each frame, so the approach
 * slows down as it closes in. The goal is read afresh in each Update, which is how a moving or
 * exchanged target is picked up.
 */
#include "game/play/motion/TweenMovementToTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/motion/PositionSlerp.h"

namespace game {

void TweenMovementToTransform::Start() {
    startPosition_ = transform().position();
    if (enableInStart) Invoke("StartMovement", startDelay);
    SetMoving(enableMovement_);
}

void TweenMovementToTransform::Update() {
    // Without a target there is nothing to chase; wait until one is assigned.
    if (!enableMovement_ || state != State::REACHPOINT || !target) return;
    engine::Transform& t = transform();
    const engine::Vector3 goal = target->transform().position();
    t.SetPosition(PositionSlerp(t.position(), goal, FrameFactor(speed, engine().time().unscaledDeltaTime())));
    const engine::Vector3 left = goal - t.position();
    // The limit is a squared distance, so it stands for 0.00001 units. With neverStop the
    // component stays awake even on the goal.
    if (glm::dot(left, left) < 1e-10f && !neverStop) SetMoving(false);
}

void TweenMovementToTransform::Bind(engine::TypeBuilder<TweenMovementToTransform>& type) {
    type.Enum<State>("TweenMovementToTransform.State", {{"REACHPOINT", 0}})
        .Field("state", &TweenMovementToTransform::state)
        .Field("startDelay", &TweenMovementToTransform::startDelay)
        .Field("neverStop", &TweenMovementToTransform::neverStop)
        .Field("target", &TweenMovementToTransform::target);
}

} // namespace game
