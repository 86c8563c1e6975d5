#pragma once
#include "engine/core/Component.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// A diamond: counts towards the run's crowns (at most 3) and disappears.
class DiamondTriggerHandler : public engine::Component {
public:
    engine::TemplatePtr effect;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Bind(engine::TypeBuilder<DiamondTriggerHandler>& type);
};

} // namespace game
