#include "game/play/motion/TweenLeg.h"

#include "engine/core/Transform.h"
#include "game/play/motion/PositionSlerp.h"

namespace game {
namespace {
constexpr float kArrived = 1e-10f;    // squared distance that counts as the goal itself
constexpr float kTurnDistance = 0.1f; // a loop leg turns round this close to its end
} // namespace

bool TweenLeg::Step(engine::Transform& t, engine::Vector3& targetPos, float speed, bool loop, int cycle) {
    t.SetPosition(PositionSlerp(t.position(), targetPos, speed));
    const engine::Vector3 left = targetPos - t.position();
    if (!loop) return glm::dot(left, left) >= kArrived;
    if (glm::length(left) >= kTurnDistance) return true;
    // The first arrival counts once more at the far end, so `cycle` ends up as the number of legs.
    if (curcycle < cycle) {
        targetPos = targetSwich ? startPosition : finalTargetPos;
        targetSwich = !targetSwich;
        ++curcycle;
        return true;
    }
    return false;
}

} // namespace game
