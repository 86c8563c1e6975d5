#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/play/motion/SlerpPath.h"
#include "game/play/motion/Tween.h"

namespace game {

// Travels one leg between its start and its far end after each waiting time of `intervals`,
// then switches itself off; in INFINITELOOP it waits `infiniteInterval` seconds before every leg
// for ever. Started at level start (`enableInStart`, waiting first) or by a tween trigger (the
// first leg at once).
class TweenMovementWithIntervals : public Tween {
public:
    enum class State { REACHININTERVALS = 0, INFINITELOOP = 1 };

    State state = State::REACHININTERVALS;
    engine::Vector3 targetPos{0, 0, 0}; // in the scene: offset from the start position
    std::vector<float> intervals;
    int infiniteInterval = 0; // whole seconds

    void Start() override;
    void Update() override;

    int curInterval() const { return curInterval_; }
    bool runTime() const { return runTime_; }
    const engine::Vector3& startPosition() const { return startPosition_; }
    const engine::Vector3& finalTargetPos() const { return finalTargetPos_; }
    const SlerpPath& path() const { return path_; }

    static void Bind(engine::TypeBuilder<TweenMovementWithIntervals>& type);

private:
    void CountDown();
    void Move();
    bool HasInterval(int index) const;
    float WaitBeforeLeg() const;

    engine::Vector3 finalTargetPos_{0, 0, 0};
    engine::Vector3 startPosition_{0, 0, 0};
    bool targetSwich_ = false;
    int curInterval_ = 0;
    float time_ = 0;
    bool isBack_ = false;
    bool runTime_ = false;
    SlerpPath path_; // an endless loop soon travels the same steps over and over
};

} // namespace game
