/*
 * Switches a component's movement on and off, at once or through a delayed Invoke that ends in
 * StartMovement. The movement flag and the idle state of the frame loop change together here.
 */
#include "game/play/motion/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void Tween::StartMovementwithRandromDelay() {
    Invoke("StartMovement", engine().random().Range(minRandDelay, maxRandDelay));
}

void Tween::StartMovementwithFixedDelay() { Invoke("StartMovement", maxFixedDelay); }

void Tween::StartMovement() {
    enableMovement_ = true;
    // The flag alone would not do: a component idled by SetMoving(false) gets no Update until this
    // wakes it.
    SetUpdateIdle(false);
}

void Tween::SetMoving(bool moving) {
    enableMovement_ = moving;
    SetUpdateIdle(!moving);
}

void Tween::Bind(engine::TypeBuilder<Tween>& type) {
    type.Field("enableInStart", &Tween::enableInStart)
        .Field("speed", &Tween::speed)
        .Field("minRandDelay", &Tween::minRandDelay)
        .Field("maxRandDelay", &Tween::maxRandDelay)
        .Field("maxFixedDelay", &Tween::maxFixedDelay)
        .Method("StartMovementwithRandromDelay", &Tween::StartMovementwithRandromDelay)
        .Method("StartMovementwithFixedDelay", &Tween::StartMovementwithFixedDelay)
        .Method("StartMovement", &Tween::StartMovement);
}

} // namespace game
