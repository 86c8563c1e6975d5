/*
 * Takes pickup bursts from the engine's instance pool, reserved by Prepare and spawned by Play;
 * without an effect template both do nothing.
 */
#include "game/play/triggers/PickupBurst.h"

#include "engine/core/Engine.h"
#include "engine/scene/InstancePool.h"

namespace game {

void PickupBurst::Prepare(engine::Engine& engine, const engine::TemplatePtr& effect) {
    if (effect) engine.pool().Reserve(effect, kInFlight);
}

void PickupBurst::Play(engine::Engine& engine, const engine::TemplatePtr& effect, const engine::Vector3& at) {
    if (effect) engine.pool().Spawn(effect, at, engine::Quaternion{1, 0, 0, 0});
}

} // namespace game
