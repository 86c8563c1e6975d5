#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Chases the position of another object every frame; with `neverStop` it keeps following a
// target that moves or is swapped, else it stops once it is there.
class TweenMovementToTransform : public engine::Component {
public:
    enum class State { REACHPOINT = 0 };

    bool enableInStart = false;
    float startDelay = 0;
    State state = State::REACHPOINT;
    float speed = 0.05f;
    float minRandDelay = 0;
    float maxRandDelay = 1.0f;
    float maxFixedDelay = 1.0f;
    bool neverStop = true;
    engine::Ref<engine::GameObject> target;

    void Start() override;
    void Update() override;

    void StartMovementwithRandromDelay();
    void StartMovementwithFixedDelay();
    void StartMovement();

    bool enableMovement() const { return enableMovement_; }
    const engine::Vector3& startPosition() const { return startPosition_; }

private:
    engine::Vector3 startPosition_{0, 0, 0};
    bool enableMovement_ = false;
};

} // namespace game
