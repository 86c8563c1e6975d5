#include "game/play/TweenMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/play/PositionSlerp.h"

namespace game {

namespace {
constexpr float kArrived = 1e-10f;   // squared distance that counts as the goal itself
constexpr float kTurnDistance = 0.1f;  // a loop leg turns round this close to its end
} // namespace

void TweenMovement::Start() {
    startPosition_ = transform().position();
    targetPos = startPosition_ + targetPos;
    finalTargetPos_ = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovement::Update() {
    if (!enableMovement_) return;
    engine::Transform& t = transform();
    t.SetPosition(PositionSlerp(t.position(), targetPos, speed));
    const engine::Vector3 left = targetPos - t.position();

    if (state == State::REACHPOINT) {
        if (glm::dot(left, left) < kArrived) enableMovement_ = false;
        return;
    }
    if (glm::length(left) >= kTurnDistance) return;
    // The first arrival counts once more at the far end, so `cycle` ends up as the number of legs.
    if (curcycle_ < cycle) {
        targetPos = targetSwich_ ? startPosition_ : finalTargetPos_;
        targetSwich_ = !targetSwich_;
        ++curcycle_;
    } else {
        enableMovement_ = false;
    }
}

void TweenMovement::StartMovementwithRandromDelay() {
    Invoke("StartMovement", engine().random().Range(minRandDelay, maxRandDelay));
}

void TweenMovement::StartMovementwithFixedDelay() { Invoke("StartMovement", maxFixedDelay); }

void TweenMovement::StartMovement() { enableMovement_ = true; }

} // namespace game
