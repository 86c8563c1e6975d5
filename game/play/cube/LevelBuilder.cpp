/*
 * Passes calls bound by name on to the referenced cube, and does nothing while that reference is
 * unset.
 */
#include "game/play/cube/LevelBuilder.h"

#include "engine/core/TypeBuilder.h"
#include "game/play/cube/PlayerMovement.h"

namespace game {

void LevelBuilder::StartMovement() {}

void LevelBuilder::ChangeDirection() {
    if (cube) cube->ChangeDirection();
}

void LevelBuilder::UpdateMovement() {
    // Called outside a physics step, this moves the cube by the current deltaTime in one piece,
    // without splitting at queued turns.
    if (cube) cube->FixedUpdate();
}

void LevelBuilder::Bind(engine::TypeBuilder<LevelBuilder>& type) {
    type.Field("cube", &LevelBuilder::cube)
        .Method("StartMovement", &LevelBuilder::StartMovement)
        .Method("ChangeDirection", &LevelBuilder::ChangeDirection)
        .Method("UpdateMovement", &LevelBuilder::UpdateMovement);
}

} // namespace game
