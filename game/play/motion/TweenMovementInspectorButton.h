#pragma once
#include "engine/core/MathTypes.h"
#include "game/play/motion/Tween.h"
#include "game/play/motion/TweenLeg.h"

namespace game {

// Like TweenMovement, but the goal is in world coordinates and only the switched-on axes of it
// are used; an axis switched off stays where the object starts.
class TweenMovementInspectorButton : public Tween {
public:
    enum class State { REACHPOINT = 0, LOOP = 1 };

    float startDelay = 0;
    State state = State::REACHPOINT;
    engine::Vector3 targetPos{0, 0, 0}; // world coordinates
    int cycle = 0;
    bool setX = true;
    bool setY = true;
    bool setZ = true;

    void Start() override;
    void Update() override;

    // Authoring action: the object's current position becomes the goal on the switched-on axes.
    void SetCurPosAsTargetPosition();

    int curcycle() const { return leg_.curcycle; }
    const engine::Vector3& startPosition() const { return leg_.startPosition; }
    const engine::Vector3& finalTargetPos() const { return leg_.finalTargetPos; }

    static void Bind(engine::TypeBuilder<TweenMovementInspectorButton>& type);

private:
    TweenLeg leg_;
};

} // namespace game
