/*
 * Enters the camera, the tween movers and the decoration components in the type registry.
 * RegisterMotionTypes runs one helper for each group; the tween helper goes through the template
 * RegisterTween, which adds the common members and returns the builder so that each mover can
 * chain its own. Where a component has an enum, the enum is registered just before it. The
 * compiler checks the member pointers but not the strings beside them, so renaming a member leaves
 * its registered name as it was.
 */
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/play/decor/CallAfterTime.h"
#include "game/play/decor/FadeColor.h"
#include "game/play/decor/FlickerLight.h"
#include "game/play/decor/MoveInDir.h"
#include "game/play/decor/MusicEffectHandler.h"
#include "game/play/decor/Rotate.h"
#include "game/play/decor/RotateAlways.h"
#include "game/play/decor/TimelyDisableRender.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/motion/TweenMovementInspectorButton.h"
#include "game/play/motion/TweenMovementToTransform.h"
#include "game/play/motion/TweenMovementWithIntervals.h"
#include "game/play/camera/camera.h"

namespace game {

namespace {

void RegisterCamera(engine::TypeRegistry& types) {
    // The numbers repeat those declared in CamState, so 2 is CHANGEVIEW on both sides. The two
    // lists are typed separately, and a change to one has to be made in the other.
    types.RegisterEnum<camera::CamState>("camera.CamState", {{"REST", 0}, {"DEFAULTVIEW", 1}, {"CHANGEVIEW", 2}});
    // The follow offset and the two in-place flags are private run state and stay out of the list;
    // Start works the offset out again from the positions. startingChangePosSpeed is listed, but
    // Start overwrites it with changePosSpeed, so a value given to it earlier does not last.
    types.Register<camera>("camera")
        .Field("lookAtTarget", &camera::lookAtTarget)
        .Field("camState", &camera::camState)
        .Field("target", &camera::target)
        .Field("camTransform", &camera::camTransform)
        .Field("defaultCamTransform", &camera::defaultCamTransform)
        .Field("viewPoints", &camera::viewPoints)
        .Field("followSpeed", &camera::followSpeed)
        .Field("startingChangePosSpeed", &camera::startingChangePosSpeed)
        .Field("changePosSpeed", &camera::changePosSpeed)
        .Field("curViewPoint", &camera::curViewPoint)
        .Method("Set_RestState", &camera::Set_RestState)
        .Method("Set_DefaultState", &camera::Set_DefaultState)
        .Method("Set_ChangeViewState", &camera::Set_ChangeViewState)
        .Method("Set_DefaultChangePosSpeed", &camera::Set_DefaultChangePosSpeed)
        .Method("Set_ChangePosSpeed", &camera::Set_ChangePosSpeed);
}

// The fields and start operations every moving-object component has.
template <class T>
engine::TypeBuilder<T> RegisterTween(engine::TypeRegistry& types, const char* name) {
    auto b = types.Register<T>(name);
    // T must declare all these members under exactly these names, or the instantiation does not
    // compile. The type of `state` differs from mover to mover, which is why each enum is
    // registered by the caller.
    b.Field("enableInStart", &T::enableInStart)
        .Field("state", &T::state)
        .Field("speed", &T::speed)
        .Field("minRandDelay", &T::minRandDelay)
        .Field("maxRandDelay", &T::maxRandDelay)
        .Field("maxFixedDelay", &T::maxFixedDelay)
        .Method("StartMovementwithRandromDelay", &T::StartMovementwithRandromDelay)
        .Method("StartMovementwithFixedDelay", &T::StartMovementwithFixedDelay)
        .Method("StartMovement", &T::StartMovement);
    // Handing the builder back lets the caller continue the same chain with the members that only
    // its own type has.
    return b;
}

void RegisterTweens(engine::TypeRegistry& types) {
    types.RegisterEnum<TweenMovement::State>("TweenMovement.State", {{"REACHPOINT", 0}, {"LOOP", 1}});
    // targetPos is an offset here, since TweenMovement::Start adds the start position to it: a
    // start of (1, 0, 0) and a targetPos of (0, 2, 0) give the goal (1, 2, 0). The next mover uses
    // the same name for a world position.
    RegisterTween<TweenMovement>(types, "TweenMovement")
        .Field("startDelay", &TweenMovement::startDelay)
        .Field("targetPos", &TweenMovement::targetPos)
        .Field("cycle", &TweenMovement::cycle);

    // The names and numbers equal those of TweenMovement.State, but this is a C++ type of its own
    // and so needs its own entry.
    types.RegisterEnum<TweenMovementInspectorButton::State>("TweenMovementInspectorButton.State",
                                                            {{"REACHPOINT", 0}, {"LOOP", 1}});
    // setX, setY and setZ pick the axes of targetPos that count. With setY off, a targetPos of (5,
    // 5, 5) and a start of (1, 2, 3) give the goal (5, 2, 5).
    RegisterTween<TweenMovementInspectorButton>(types, "TweenMovementInspectorButton")
        .Field("startDelay", &TweenMovementInspectorButton::startDelay)
        .Field("targetPos", &TweenMovementInspectorButton::targetPos)
        .Field("cycle", &TweenMovementInspectorButton::cycle)
        .Field("setX", &TweenMovementInspectorButton::setX)
        .Field("setY", &TweenMovementInspectorButton::setY)
        .Field("setZ", &TweenMovementInspectorButton::setZ)
        .Method("SetCurPosAsTargetPosition", &TweenMovementInspectorButton::SetCurPosAsTargetPosition);

    types.RegisterEnum<TweenMovementWithIntervals::State>("TweenMovementWithIntervals.State",
                                                          {{"REACHININTERVALS", 0}, {"INFINITELOOP", 1}});
    // No startDelay is listed for this mover, so that field is left to the callers and is not
    // among the common ones in RegisterTween.
    RegisterTween<TweenMovementWithIntervals>(types, "TweenMovementWithIntervals")
        .Field("targetPos", &TweenMovementWithIntervals::targetPos)
        .Field("intervals", &TweenMovementWithIntervals::intervals)
        .Field("infiniteInterval", &TweenMovementWithIntervals::infiniteInterval);

    // A single value, yet the enum is still needed because RegisterTween takes the address of
    // T::state.
    types.RegisterEnum<TweenMovementToTransform::State>("TweenMovementToTransform.State", {{"REACHPOINT", 0}});
    RegisterTween<TweenMovementToTransform>(types, "TweenMovementToTransform")
        .Field("startDelay", &TweenMovementToTransform::startDelay)
        .Field("neverStop", &TweenMovementToTransform::neverStop)
        .Field("target", &TweenMovementToTransform::target);
}

void RegisterDecorations(engine::TypeRegistry& types) {
    types.Register<Rotate>("Rotate").Field("speed", &Rotate::speed).Field("right", &Rotate::right);
    types.Register<RotateAlways>("RotateAlways")
        .Field("speed", &RotateAlways::speed)
        .Field("xRotation", &RotateAlways::xRotation)
        .Field("yRotation", &RotateAlways::yRotation)
        .Field("zRotation", &RotateAlways::zRotation);
    // The directions come in pairs, the even number positive and the odd one after it negative: 4
    // is pos_Z and 5 is neg_Z.
    types.RegisterEnum<MoveInDir::State>(
        "MoveInDir.State", {{"pos_X", 0}, {"neg_X", 1}, {"pos_Y", 2}, {"neg_Y", 3}, {"pos_Z", 4}, {"neg_Z", 5}});
    types.Register<MoveInDir>("MoveInDir")
        .Field("state", &MoveInDir::state)
        .Field("speed", &MoveInDir::speed)
        .Field("global", &MoveInDir::global);
    types.Register<TimelyDisableRender>("TimelyDisableRender").Field("disableTime", &TimelyDisableRender::disableTime);
    types.Register<FadeColor>("FadeColor").Field("newCol", &FadeColor::newCol).Field("fadeTime", &FadeColor::fadeTime);
    types.Register<FlickerLight>("FlickerLight")
        .Field("MinLightIntensity", &FlickerLight::MinLightIntensity)
        .Field("MaxLightIntensity", &FlickerLight::MaxLightIntensity)
        .Field("AccelerateTime", &FlickerLight::AccelerateTime);
    types.Register<MusicEffectHandler>("MusicEffectHandler")
        .Field("musicNotes", &MusicEffectHandler::musicNotes)
        .Field("startPos", &MusicEffectHandler::startPos);
    // The names are registered as spelled here, mixed case included, and the numbers follow the
    // order of the list from 0 to 4.
    types.RegisterEnum<CallAfterTime::State>("CallAfterTime.State", {{"CALLSCENE", 0},
                                                                     {"INSTANTIATE_OBJ_NonStop", 1},
                                                                     {"DEACTIVATE_OBJ", 2},
                                                                     {"ACTIVATE_OBJ", 3},
                                                                     {"OTHER", 4}});
    // Registration is per type and not per state, so mObject and sceneName are both listed
    // whichever state an object uses.
    types.Register<CallAfterTime>("CallAfterTime")
        .Field("mObject", &CallAfterTime::mObject)
        .Field("DelayTime", &CallAfterTime::DelayTime)
        .Field("state", &CallAfterTime::state)
        .Field("sceneName", &CallAfterTime::sceneName);
}

} // namespace

// The helpers share nothing but `types`; none reads a result that another leaves behind.
void RegisterMotionTypes(engine::TypeRegistry& types) {
    RegisterCamera(types);
    RegisterTweens(types);
    RegisterDecorations(types);
}

} // namespace game
