#pragma once
#include "engine/core/Component.h"

namespace game {

// Notice that the player has too little gold.
class LowCoinsEventListner : public engine::Component {
public:
    void Press_Close();
    static void Bind(engine::TypeBuilder<LowCoinsEventListner>& type);
};

} // namespace game
