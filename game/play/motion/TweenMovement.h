#pragma once
#include "engine/core/MathTypes.h"
#include "game/play/motion/Tween.h"
#include "game/play/motion/TweenLeg.h"

namespace game {

// Glides its object to a point given as an offset from where it starts, or back and forth for
// `cycle` legs. Started at level start (`enableInStart`) or by a tween trigger; moves every frame
// by the factor `speed`, without physics and without scaling by time.
class TweenMovement : public Tween {
public:
    enum class State { REACHPOINT = 0, LOOP = 1 };

    float startDelay = 0;
    State state = State::REACHPOINT;
    engine::Vector3 targetPos{0, 0, 0}; // in the scene: offset from the start position
    int cycle = 0;                      // legs travelled in LOOP

    void Start() override;
    void Update() override;

    int curcycle() const { return leg_.curcycle; }
    const engine::Vector3& startPosition() const { return leg_.startPosition; }
    const engine::Vector3& finalTargetPos() const { return leg_.finalTargetPos; }

    static void Bind(engine::TypeBuilder<TweenMovement>& type);

private:
    TweenLeg leg_;
};

} // namespace game
