#include "game/play/decor/RotateAlways.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void RotateAlways::FixedUpdate() {
    engine::Transform& t = transform();
    const float radians = glm::radians(speed);
    engine::Quaternion q = t.localRotation();
    if (xRotation) q = q * glm::angleAxis(radians, engine::kRight);
    if (yRotation) q = q * glm::angleAxis(radians, engine::kUp);
    if (zRotation) q = q * glm::angleAxis(radians, engine::kForward);
    if (xRotation || yRotation || zRotation) t.SetLocalRotation(q);
}

void RotateAlways::Bind(engine::TypeBuilder<RotateAlways>& type) {
    type.Field("speed", &RotateAlways::speed)
        .Field("xRotation", &RotateAlways::xRotation)
        .Field("yRotation", &RotateAlways::yRotation)
        .Field("zRotation", &RotateAlways::zRotation);
}

} // namespace game
