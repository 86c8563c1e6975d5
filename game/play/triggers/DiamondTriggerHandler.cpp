/*
 * Collects a diamond when the cube touches it: sound, burst, count, then removal. Awake reserves
 * the bursts that OnTriggerEnter later spawns.
 */
#include "game/play/triggers/DiamondTriggerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Toolbox.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "game/play/triggers/PickupBurst.h"

namespace game {

void DiamondTriggerHandler::Awake() { PickupBurst::Prepare(engine(), effect); }

void DiamondTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    // Destroy only queues the removal, so a second contact before it takes effect must not count
    // the diamond again.
    if (!other.gameObject().CompareTag("PlayerCube") || gameObject().isDestroyQueued()) return;
    Toolbox* box = Toolbox::Instance();
    if (box && box->soundManager) box->soundManager->PlaySound(box->soundManager->getItem);
    PickupBurst::Play(engine(), effect, transform().position());
    // The limit covers the count only: a fourth diamond still sounds, bursts and disappears.
    if (box && box->gamePlayScript && box->gamePlayScript->curLevelDiamondsAchieved < 3)
        box->gamePlayScript->IncDiamondsAchieved();
    engine().Destroy(&gameObject());
}

void DiamondTriggerHandler::Bind(engine::TypeBuilder<DiamondTriggerHandler>& type) {
    type.Field("effect", &DiamondTriggerHandler::effect);
}

} // namespace game
