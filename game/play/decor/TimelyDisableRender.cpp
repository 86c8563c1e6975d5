/*
 * Counts up while the object is active and switches it off at the limit.
 */
#include "game/play/decor/TimelyDisableRender.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Without this, a second activation would begin at the old total and end in its first frame.
void TimelyDisableRender::OnEnable() { time_ = 0; }

void TimelyDisableRender::Update() {
    time_ += engine().time().deltaTime();
    if (time_ >= disableTime) gameObject().SetActive(false);
}

void TimelyDisableRender::Bind(engine::TypeBuilder<TimelyDisableRender>& type) {
    type.Field("disableTime", &TimelyDisableRender::disableTime);
}

} // namespace game
