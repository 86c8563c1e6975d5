#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// Travels one leg between its start and its far end after each waiting time of `intervals`,
// then switches itself off; in INFINITELOOP it waits `infiniteInterval` seconds before every leg
// for ever. Started at level start (`enableInStart`, waiting first) or by a tween trigger (the
// first leg at once).
class TweenMovementWithIntervals : public engine::Component {
public:
    enum class State { REACHININTERVALS = 0, INFINITELOOP = 1 };

    bool enableInStart = false;
    State state = State::REACHININTERVALS;
    engine::Vector3 targetPos{0, 0, 0};  // in the scene: offset from the start position
    float speed = 0.05f;
    float minRandDelay = 0;
    float maxRandDelay = 1.0f;
    float maxFixedDelay = 1.0f;
    std::vector<float> intervals;
    int infiniteInterval = 0;  // whole seconds

    void Start() override;
    void Update() override;

    void StartMovementwithRandromDelay();
    void StartMovementwithFixedDelay();
    void StartMovement();

    bool enableMovement() const { return enableMovement_; }
    int curInterval() const { return curInterval_; }
    bool runTime() const { return runTime_; }
    const engine::Vector3& startPosition() const { return startPosition_; }
    const engine::Vector3& finalTargetPos() const { return finalTargetPos_; }

private:
    void CountDown();
    void Move();
    bool HasInterval(int index) const;
    float WaitBeforeLeg() const;

    engine::Vector3 finalTargetPos_{0, 0, 0};
    engine::Vector3 startPosition_{0, 0, 0};
    bool enableMovement_ = false;
    bool targetSwich_ = false;
    int curInterval_ = 0;
    float time_ = 0;
    bool isBack_ = false;
    bool runTime_ = false;
};

} // namespace game
