#pragma once
#include "engine/core/Component.h"

namespace game {

// Notice that the chosen level is locked.
class LevelLockedEventListner : public engine::Component {
public:
    void Press_CloseButton();
};

} // namespace game
