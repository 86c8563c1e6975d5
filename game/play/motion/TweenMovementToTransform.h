#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/play/motion/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// Chases the position of another object every frame; with `neverStop` it keeps following a
// target that moves or is swapped, else it stops once it is there.
class TweenMovementToTransform : public Tween {
public:
    enum class State { REACHPOINT = 0 };

    float startDelay = 0;
    State state = State::REACHPOINT;
    bool neverStop = true;
    engine::Ref<engine::GameObject> target;

    void Start() override;
    void Update() override;

    const engine::Vector3& startPosition() const { return startPosition_; }

    static void Bind(engine::TypeBuilder<TweenMovementToTransform>& type);

private:
    engine::Vector3 startPosition_{0, 0, 0};
};

} // namespace game
