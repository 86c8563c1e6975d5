#include "game/play/cube/LevelBuilder.h"

#include "game/play/cube/PlayerMovement.h"

namespace game {

void LevelBuilder::StartMovement() {}

void LevelBuilder::ChangeDirection() {
    if (cube) cube->ChangeDirection();
}

void LevelBuilder::UpdateMovement() {
    if (cube) cube->FixedUpdate();
}

} // namespace game
