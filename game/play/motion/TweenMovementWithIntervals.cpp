#include "game/play/motion/TweenMovementWithIntervals.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/motion/PositionSlerp.h"

namespace game {

namespace {
constexpr float kTurnDistance = 0.1f;
// Room for the steps of a loop travelled over and over: a few legs of a couple of hundred frames.
constexpr size_t kLoopSteps = 1024;
constexpr size_t kLoopLegs = 32;
} // namespace

void TweenMovementWithIntervals::Start() {
    startPosition_ = transform().position();
    targetPos = startPosition_ + targetPos;
    finalTargetPos_ = targetPos;
    if (state == State::INFINITELOOP) path_.Reserve(kLoopSteps, kLoopLegs);
    // Without a start of its own it waits for a trigger to start it.
    if (!enableInStart) {
        SetMoving(enableMovement_);
        return;
    }
    curInterval_ = 0;
    // A list without waiting times has no legs to travel.
    if (state == State::REACHININTERVALS && !HasInterval(0)) return;
    time_ = WaitBeforeLeg();
    runTime_ = true;
}

void TweenMovementWithIntervals::Update() {
    if (runTime_) CountDown();
    if (enableMovement_) Move();
}

void TweenMovementWithIntervals::CountDown() {
    time_ -= engine().time().deltaTime();
    if (time_ > 0) return;
    time_ = WaitBeforeLeg();
    runTime_ = false;
    enableMovement_ = true;
}

void TweenMovementWithIntervals::Move() {
    engine::Transform& t = transform();
    t.SetPosition(path_.Step(t.position(), targetPos, FrameFactor(speed, engine().time().unscaledDeltaTime())));
    if (glm::length(targetPos - t.position()) >= kTurnDistance) return;

    // Arriving turns the goal round first; the frame after, the leg ends and the wait begins.
    if (!isBack_) {
        targetPos = targetSwich_ ? startPosition_ : finalTargetPos_;
        targetSwich_ = !targetSwich_;
        isBack_ = true;
        return;
    }
    enableMovement_ = false;
    if (state == State::REACHININTERVALS) {
        ++curInterval_;
        if (HasInterval(curInterval_))
            time_ = intervals[static_cast<size_t>(curInterval_)];
        else
            SetEnabled(false); // the last waiting time was used: done for good
    } else {
        time_ = static_cast<float>(infiniteInterval);
    }
    isBack_ = false;
    runTime_ = true;
}

bool TweenMovementWithIntervals::HasInterval(int index) const {
    return index >= 0 && index < static_cast<int>(intervals.size());
}

float TweenMovementWithIntervals::WaitBeforeLeg() const {
    if (state == State::INFINITELOOP) return static_cast<float>(infiniteInterval);
    return HasInterval(curInterval_) ? intervals[static_cast<size_t>(curInterval_)] : 0.0f;
}

void TweenMovementWithIntervals::Bind(engine::TypeBuilder<TweenMovementWithIntervals>& type) {
    type.Enum<State>("TweenMovementWithIntervals.State", {{"REACHININTERVALS", 0}, {"INFINITELOOP", 1}})
        .Field("state", &TweenMovementWithIntervals::state)
        .Field("targetPos", &TweenMovementWithIntervals::targetPos)
        .Field("intervals", &TweenMovementWithIntervals::intervals)
        .Field("infiniteInterval", &TweenMovementWithIntervals::infiniteInterval);
}

} // namespace game
