/*
 * Activates the listed objects when the cube enters the volume; entering again only asks for the
 * same state.
 */
#include "game/play/triggers/EffectTriggerActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace game {

void EffectTriggerActivator::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerCube")) return;
    // An unset entry is skipped and the others are still activated.
    for (auto& effect : effects)
        if (effect) effect->SetActive(true);
}

void EffectTriggerActivator::Bind(engine::TypeBuilder<EffectTriggerActivator>& type) {
    type.Field("effects", &EffectTriggerActivator::effects);
}

} // namespace game
