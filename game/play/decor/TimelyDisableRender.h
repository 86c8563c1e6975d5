#pragma once
#include "engine/core/Component.h"

namespace game {

// Switches its whole object off once it has been active for `disableTime` seconds of game time;
// each activation counts again from 0.
class TimelyDisableRender : public engine::Component {
public:
    float disableTime = 1.0f;

    void OnEnable() override;
    void Update() override;

    float time() const { return time_; }

    static void Bind(engine::TypeBuilder<TimelyDisableRender>& type);

private:
    float time_ = 0;
};

} // namespace game
