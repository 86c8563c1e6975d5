#pragma once
#include "engine/core/Component.h"

namespace game {

// Notice that the chosen level is locked.
class LevelLockedEventListner : public engine::Component {
public:
    void Press_CloseButton();
    static void Bind(engine::TypeBuilder<LevelLockedEventListner>& type);
};

} // namespace game
