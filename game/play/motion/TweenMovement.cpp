/*
 * Turns the authored offset into a world position once, in Start, then lets TweenLeg carry the
 * object there step by step. The result of each step decides whether the component stays awake.
 */
#include "game/play/motion/TweenMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/motion/PositionSlerp.h"

namespace game {

void TweenMovement::Start() {
    leg_.startPosition = transform().position();
    // From here on targetPos is a world position: start (2,0,0) with offset (0,3,0) gives (2,3,0).
    targetPos = leg_.startPosition + targetPos;
    leg_.finalTargetPos = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
    SetMoving(enableMovement_);
}

void TweenMovement::Update() {
    if (!enableMovement_) return;
    SetMoving(leg_.Step(transform(), targetPos, FrameFactor(speed, engine().time().unscaledDeltaTime()),
                        state == State::LOOP, cycle));
}

void TweenMovement::Bind(engine::TypeBuilder<TweenMovement>& type) {
    type.Enum<State>("TweenMovement.State", {{"REACHPOINT", 0}, {"LOOP", 1}})
        .Field("state", &TweenMovement::state)
        .Field("startDelay", &TweenMovement::startDelay)
        .Field("targetPos", &TweenMovement::targetPos)
        .Field("cycle", &TweenMovement::cycle);
}

} // namespace game
