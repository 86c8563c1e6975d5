/*
 * Registers the yaw that PlayerTriggerHandler applies at an "EndPoint" volume.
 */
#include "game/play/triggers/LevelEnd.h"

#include "engine/core/TypeBuilder.h"
namespace game {

void LevelEnd::Bind(engine::TypeBuilder<LevelEnd>& type) { type.Field("finalRotation", &LevelEnd::finalRotation); }

} // namespace game
