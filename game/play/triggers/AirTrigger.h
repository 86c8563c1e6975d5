#pragma once
#include "engine/core/Component.h"

namespace game {

// Data on an "AirTrigger" volume; each one acts once per level instance.
class AirTrigger : public engine::Component {
public:
    bool hasTriggered = false;
    static void Bind(engine::TypeBuilder<AirTrigger>& type);
};

} // namespace game
