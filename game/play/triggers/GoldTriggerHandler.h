#pragma once
#include "engine/core/Component.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// A gold pickup: pays 5 gold into the profile and disappears.
class GoldTriggerHandler : public engine::Component {
public:
    static constexpr int kGoldPerPickup = 5;

    engine::TemplatePtr effect;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Bind(engine::TypeBuilder<GoldTriggerHandler>& type);
};

} // namespace game
