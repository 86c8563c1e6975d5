#pragma once
#include "engine/core/Component.h"

namespace game {

// Data on a "CamViewChanger" volume: which camera behaviour to switch to.
class CamViewChanger : public engine::Component {
public:
    enum class CamState { DEFAULTVIEW = 0, CHANGEVIEW = 1 };

    CamState camState = CamState::DEFAULTVIEW;
    int viewIndex = 0;
    bool updateCamSpeed = false;
    float camSpeed = 0;
    static void Bind(engine::TypeBuilder<CamViewChanger>& type);
};

} // namespace game
