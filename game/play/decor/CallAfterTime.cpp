/*
 * Waits on game time, checked in physics steps, and then runs the action picked by state.
 * methodCalled_ is the latch between the two: FixedUpdate sets it before Act, and the object
 * actions clear it again through Rearm. A scene load, an empty scene name or an unhandled state
 * leaves it set, so the action or its error message comes once.
 */
#include "game/play/decor/CallAfterTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
// Sums of 0.02 s steps drift by rounding; a step this close to the due time counts as on it.
constexpr double kDueTolerance = 1e-6;
} // namespace

void CallAfterTime::Start() { t_ = engine().time().timeAsDouble(); }

void CallAfterTime::FixedUpdate() {
    if (methodCalled_) return;
    // With t_ at 0 and DelayTime 0.1, a clock reading 0.0999999999 acts in this step instead of
    // one step late.
    if (engine().time().timeAsDouble() + kDueTolerance < t_ + DelayTime) return;
    // Must come before Act, since Rearm runs inside Act and would otherwise have its clearing
    // overwritten.
    methodCalled_ = true;
    Act();
}

void CallAfterTime::Act() {
    switch (state) {
    case State::CALLSCENE:
        if (sceneName.empty())
            engine::Log::Error("Please Enter the Scene Name to be loaded In SCENENAME string");
        else
            engine().sceneManager().LoadScene(sceneName);
        return;
    case State::INSTANTIATE_OBJ_NonStop:
        if (mObject) {
            engine::GameObject* copy = engine().Instantiate(mObject.Get());
            // The copy takes this object's position and no rotation, whatever the placing of
            // mObject.
            copy->transform().SetPositionAndRotation(transform().position(), engine::Quaternion{1, 0, 0, 0});
        }
        Rearm();
        return;
    case State::DEACTIVATE_OBJ:
        if (mObject) mObject->SetActive(false);
        Rearm();
        return;
    case State::ACTIVATE_OBJ:
        if (mObject) mObject->SetActive(true);
        Rearm();
        return;
    case State::OTHER: break;
    }
    engine::Log::Error("None of the cases ran in CallAfterTime Script");
}

// The object actions come round again every DelayTime.
void CallAfterTime::Rearm() {
    // Counts from the step that acted, not from the due time, so lateness adds up: a delay of 0.05
    // with 0.02 s steps acts at 0.06, 0.12 and 0.18.
    t_ = engine().time().timeAsDouble();
    methodCalled_ = false;
}

void CallAfterTime::Bind(engine::TypeBuilder<CallAfterTime>& type) {
    type.Enum<State>("CallAfterTime.State", {{"CALLSCENE", 0},
                                             {"INSTANTIATE_OBJ_NonStop", 1},
                                             {"DEACTIVATE_OBJ", 2},
                                             {"ACTIVATE_OBJ", 3},
                                             {"OTHER", 4}})
        .Field("mObject", &CallAfterTime::mObject)
        .Field("DelayTime", &CallAfterTime::DelayTime)
        .Field("state", &CallAfterTime::state)
        .Field("sceneName", &CallAfterTime::sceneName);
}

} // namespace game
