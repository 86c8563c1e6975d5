#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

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
    int curcycle() const { return curcycle_; }
    const engine::Vector3& startPosition() const { return startPosition_; }
    const engine::Vector3& finalTargetPos() const { return finalTargetPos_; }

private:
    engine::Vector3 finalTargetPos_{0, 0, 0};
    engine::Vector3 startPosition_{0, 0, 0};
    int curcycle_ = 0;
    bool enableMovement_ = false;
    bool targetSwich_ = false;
};

} // namespace game
