#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Switches its effect objects on when the cube passes; nothing switches them off again.
class EffectTriggerActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> effects;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Bind(engine::TypeBuilder<EffectTriggerActivator>& type);
};

} // namespace game
