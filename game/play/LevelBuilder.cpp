/*
 * Passes direction changes and movement steps on to the cube, doing nothing while none is set.
 */
#include "game/play/LevelBuilder.h"

#include "game/play/PlayerMovement.h"

namespace game {

void LevelBuilder::StartMovement() {}

void LevelBuilder::ChangeDirection() {
    if (cube) cube->ChangeDirection();
}

void LevelBuilder::UpdateMovement() {
    if (cube) cube->FixedUpdate();
}

} // namespace game
