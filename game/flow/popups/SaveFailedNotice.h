#pragma once
#include "engine/core/Component.h"

namespace game {

// Notice that the profile could not be saved (a full disk): the game keeps what was earned and
// saves it again once there is room. OK only closes it.
class SaveFailedNotice : public engine::Component {
public:
    void Press_Close();
    static void Bind(engine::TypeBuilder<SaveFailedNotice>& type);
};

} // namespace game
