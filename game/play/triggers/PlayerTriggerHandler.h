#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerCollisionHandler;

// On the player cube: reacts to the tag of every trigger volume it enters.
class PlayerTriggerHandler : public engine::Component {
public:
    // Also show a moving block when the cube sets it off.
    bool enableOtherMesh = false;

    void OnTriggerEnter(engine::Collider& other) override;
    // Shows the mesh renderers of obj and of its active children.
    void EnableMesh(engine::GameObject& obj);

    bool finished() const { return noMoreTrigger; }

    static void Bind(engine::TypeBuilder<PlayerTriggerHandler>& type);

private:
    void StartTweens(engine::GameObject& obj, bool randomDelay);
    void ChangeCamera(engine::GameObject& obj);
    void CompleteLevel();
    void ToggleAir(engine::GameObject& obj);
    PlayerCollisionHandler* CollisionHandler() const;

    // Set at level completion: only "StopCamFollow" and "EndPoint" act from then on.
    bool noMoreTrigger = false;
};

} // namespace game
