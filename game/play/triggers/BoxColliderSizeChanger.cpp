/*
 * Registers the size that PlayerTriggerHandler gives the cube's box collider on entry.
 */
#include "game/play/triggers/BoxColliderSizeChanger.h"

#include "engine/core/TypeBuilder.h"
namespace game {

void BoxColliderSizeChanger::Bind(engine::TypeBuilder<BoxColliderSizeChanger>& type) {
    type.Field("boxColliderSize", &BoxColliderSizeChanger::boxColliderSize);
}

} // namespace game
