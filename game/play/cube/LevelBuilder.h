#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerMovement;

// Authoring aid that drives one cube by hand; its operations are bound in the scene.
class LevelBuilder : public engine::Component {
public:
    engine::Ref<PlayerMovement> cube;

    void StartMovement();
    void ChangeDirection();
    // One movement step of the cube, gate included.
    void UpdateMovement();
    static void Bind(engine::TypeBuilder<LevelBuilder>& type);
};

} // namespace game
