#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerMovement;

// A turn marker: the cube turns by itself 0.2 s after entering it (replays recorded turns).
class TempCubeTrigger : public engine::Component {
public:
    static constexpr float kTurnDelay = 0.2f;

    void OnTriggerEnter(engine::Collider& other) override;
    // Run as the delayed call "ChangeDIR".
    void ChangeDIR();

    static void Bind(engine::TypeBuilder<TempCubeTrigger>& type);

private:
    engine::Ref<PlayerMovement> coli;
};

} // namespace game
