#include "game/play/motion/TweenMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void TweenMovement::Start() {
    leg_.startPosition = transform().position();
    targetPos = leg_.startPosition + targetPos;
    leg_.finalTargetPos = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovement::Update() {
    if (!enableMovement_) return;
    enableMovement_ = leg_.Step(transform(), targetPos, speed, state == State::LOOP, cycle);
}

void TweenMovement::StartMovementwithRandromDelay() {
    Invoke("StartMovement", engine().random().Range(minRandDelay, maxRandDelay));
}

void TweenMovement::StartMovementwithFixedDelay() { Invoke("StartMovement", maxFixedDelay); }

void TweenMovement::StartMovement() { enableMovement_ = true; }

} // namespace game
