/*
 * Registers the one-shot flag that PlayerTriggerHandler::ToggleAir checks and sets.
 */
#include "game/play/triggers/AirTrigger.h"

#include "engine/core/TypeBuilder.h"
namespace game {

void AirTrigger::Bind(engine::TypeBuilder<AirTrigger>& type) { type.Field("hasTriggered", &AirTrigger::hasTriggered); }

} // namespace game
