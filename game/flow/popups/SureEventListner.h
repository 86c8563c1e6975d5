#pragma once
#include "engine/core/Component.h"

namespace game {

// Yes/no confirmation; Yes runs "UnlockItem" on the object that opened the popup.
class SureEventListner : public engine::Component {
public:
    void Press_YesButton();
    void Press_NoButton();
    static void Bind(engine::TypeBuilder<SureEventListner>& type);
};

} // namespace game
