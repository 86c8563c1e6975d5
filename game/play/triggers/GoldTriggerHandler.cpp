/*
 * Collects a gold pickup when the cube touches it: sound, burst, payment, then removal. Awake
 * reserves the bursts that OnTriggerEnter later spawns.
 */
#include "game/play/triggers/GoldTriggerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Toolbox.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "game/play/triggers/PickupBurst.h"

namespace game {

void GoldTriggerHandler::Awake() { PickupBurst::Prepare(engine(), effect); }

void GoldTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    // Destruction waits for the frame end: a second contact in the same step must not pay twice.
    if (!other.gameObject().CompareTag("PlayerCube") || gameObject().isDestroyQueued()) return;
    // Sound and payment each depend on their own part of the registry; without them the pickup
    // still bursts and disappears.
    Toolbox* box = Toolbox::Instance();
    if (box && box->soundManager) box->soundManager->PlaySound(box->soundManager->getItem);
    PickupBurst::Play(engine(), effect, transform().position());
    // Unlike diamonds, gold has no limit here: three pickups pass on 15.
    if (box && box->gamePlayScript) box->gamePlayScript->Inc_Gold(kGoldPerPickup);
    engine().Destroy(&gameObject());
}

void GoldTriggerHandler::Bind(engine::TypeBuilder<GoldTriggerHandler>& type) {
    type.Field("effect", &GoldTriggerHandler::effect);
}

} // namespace game
