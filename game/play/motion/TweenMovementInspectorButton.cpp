/*
 * Moves an object to a world position, of which single axes can be switched off. Start completes
 * the goal from the object's own position, and Update then hands each frame's step to TweenLeg and
 * goes idle when that reports the end.
 */
#include "game/play/motion/TweenMovementInspectorButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/motion/PositionSlerp.h"

namespace game {

void TweenMovementInspectorButton::Start() {
    leg_.startPosition = transform().position();
    // With only setY off, a start of (1,2,3) and a targetPos of (5,9,7) give the goal (5,2,7).
    if (!setX) targetPos.x = leg_.startPosition.x;
    if (!setY) targetPos.y = leg_.startPosition.y;
    if (!setZ) targetPos.z = leg_.startPosition.z;
    leg_.finalTargetPos = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
    SetMoving(enableMovement_);
}

void TweenMovementInspectorButton::Update() {
    if (!enableMovement_) return;
    SetMoving(leg_.Step(transform(), targetPos, FrameFactor(speed, engine().time().unscaledDeltaTime()),
                        state == State::LOOP, cycle));
}

// Writes targetPos alone; the far end that loop legs return to is the copy Start takes in
// leg_.finalTargetPos.
void TweenMovementInspectorButton::SetCurPosAsTargetPosition() {
    const engine::Vector3 here = transform().position();
    if (setX) targetPos.x = here.x;
    if (setY) targetPos.y = here.y;
    if (setZ) targetPos.z = here.z;
}

void TweenMovementInspectorButton::Bind(engine::TypeBuilder<TweenMovementInspectorButton>& type) {
    type.Enum<State>("TweenMovementInspectorButton.State", {{"REACHPOINT", 0}, {"LOOP", 1}})
        .Field("state", &TweenMovementInspectorButton::state)
        .Field("startDelay", &TweenMovementInspectorButton::startDelay)
        .Field("targetPos", &TweenMovementInspectorButton::targetPos)
        .Field("cycle", &TweenMovementInspectorButton::cycle)
        .Field("setX", &TweenMovementInspectorButton::setX)
        .Field("setY", &TweenMovementInspectorButton::setY)
        .Field("setZ", &TweenMovementInspectorButton::setZ)
        .Method("SetCurPosAsTargetPosition", &TweenMovementInspectorButton::SetCurPosAsTargetPosition);
}

} // namespace game
