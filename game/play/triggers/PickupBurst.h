#pragma once
#include "engine/core/MathTypes.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class Engine;
}

namespace game {

// The little burst a pickup leaves where it was taken. Bursts switch themselves off after a
// moment and are used again, so a pickup builds nothing from its template in the middle of a run.
class PickupBurst {
public:
    // Enough bursts for the pickups of a run that can be in the air at once (gold lies a quarter
    // of a second apart along the track, closer in a fall; a burst lasts under half a second).
    static constexpr int kInFlight = 6;

    // When a pickup wakes: makes sure the bursts it will need are built and waiting.
    static void Prepare(engine::Engine& engine, const engine::TemplatePtr& effect);
    static void Play(engine::Engine& engine, const engine::TemplatePtr& effect, const engine::Vector3& at);
};

} // namespace game
