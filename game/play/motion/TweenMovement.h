#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/play/motion/TweenLeg.h"

namespace game {

// Glides its object to a point given as an offset from where it starts, or back and forth for
// `cycle` legs. Started at level start (`enableInStart`) or by a tween trigger; moves every frame
// by the factor `speed`, without physics and without scaling by time.
class TweenMovement : public engine::Component {
public:
    enum class State { REACHPOINT = 0, LOOP = 1 };

    bool enableInStart = false;
    float startDelay = 0;
    State state = State::REACHPOINT;
    engine::Vector3 targetPos{0, 0, 0};  // in the scene: offset from the start position
    float speed = 0.05f;
    int cycle = 0;  // legs travelled in LOOP
    float minRandDelay = 0;
    float maxRandDelay = 1.0f;
    float maxFixedDelay = 1.0f;

    void Start() override;
    void Update() override;

    void StartMovementwithRandromDelay();
    void StartMovementwithFixedDelay();
    void StartMovement();

    bool enableMovement() const { return enableMovement_; }
    int curcycle() const { return leg_.curcycle; }
    const engine::Vector3& startPosition() const { return leg_.startPosition; }
    const engine::Vector3& finalTargetPos() const { return leg_.finalTargetPos; }

private:
    TweenLeg leg_;
    bool enableMovement_ = false;
};

} // namespace game
