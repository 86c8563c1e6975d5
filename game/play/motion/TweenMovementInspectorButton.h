#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/play/motion/TweenLeg.h"

namespace game {

// Like TweenMovement, but the goal is in world coordinates and only the switched-on axes of it
// are used; an axis switched off stays where the object starts.
class TweenMovementInspectorButton : public engine::Component {
public:
    enum class State { REACHPOINT = 0, LOOP = 1 };

    bool enableInStart = false;
    float startDelay = 0;
    State state = State::REACHPOINT;
    engine::Vector3 targetPos{0, 0, 0};  // world coordinates
    float speed = 0.05f;
    int cycle = 0;
    float minRandDelay = 0;
    float maxRandDelay = 1.0f;
    float maxFixedDelay = 1.0f;
    bool setX = true;
    bool setY = true;
    bool setZ = true;

    void Start() override;
    void Update() override;

    void StartMovementwithRandromDelay();
    void StartMovementwithFixedDelay();
    void StartMovement();
    // Authoring action: the object's current position becomes the goal on the switched-on axes.
    void SetCurPosAsTargetPosition();

    bool enableMovement() const { return enableMovement_; }
    int curcycle() const { return leg_.curcycle; }
    const engine::Vector3& startPosition() const { return leg_.startPosition; }
    const engine::Vector3& finalTargetPos() const { return leg_.finalTargetPos; }

private:
    TweenLeg leg_;
    bool enableMovement_ = false;
};

} // namespace game
