/*
 * Adds a fixed turn per physics step from quaternions kept for the current speed. They are rebuilt
 * when speed changes, while the axis switches are read afresh every step and need no rebuild.
 */
#include "game/play/decor/RotateAlways.h"

#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void RotateAlways::FixedUpdate() {
    if (!xRotation && !yRotation && !zRotation) return;
    if (!turnsReady_ || std::bit_cast<uint32_t>(speed) != std::bit_cast<uint32_t>(turnSpeed_)) {
        const float radians = glm::radians(speed);
        turnX_ = glm::angleAxis(radians, engine::kRight);
        turnY_ = glm::angleAxis(radians, engine::kUp);
        turnZ_ = glm::angleAxis(radians, engine::kForward);
        turnSpeed_ = speed;
        turnsReady_ = true;
    }
    engine::Transform& t = transform();
    engine::Quaternion q = t.localRotation();
    // Each product turns about the axes as the earlier ones left them, so changing the order of
    // these lines changes the result when several axes are on.
    if (xRotation) q = q * turnX_;
    if (yRotation) q = q * turnY_;
    if (zRotation) q = q * turnZ_;
    t.SetLocalRotation(q);
}

void RotateAlways::Bind(engine::TypeBuilder<RotateAlways>& type) {
    type.Field("speed", &RotateAlways::speed)
        .Field("xRotation", &RotateAlways::xRotation)
        .Field("yRotation", &RotateAlways::yRotation)
        .Field("zRotation", &RotateAlways::zRotation);
}

} // namespace game
