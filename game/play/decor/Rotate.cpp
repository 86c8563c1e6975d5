/*
 * Adds a small turn every frame and keeps its quaternion, rebuilding it when the angle or the axis
 * changes.
 */
#include "game/play/decor/Rotate.h"

#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void Rotate::Update() {
    engine::Transform& t = transform();
    const float degrees = speed * engine().time().deltaTime();
    if (!stepReady_ || right != stepRight_ ||
        std::bit_cast<uint32_t>(degrees) != std::bit_cast<uint32_t>(stepDegrees_)) {
        step_ = glm::angleAxis(glm::radians(degrees), right ? engine::kRight : engine::kUp);
        stepDegrees_ = degrees;
        stepRight_ = right;
        stepReady_ = true;
    }
    // Multiplied on the right, the step turns about the object's own axis; on the left it would
    // use the parent's.
    t.SetLocalRotation(t.localRotation() * step_);
}

void Rotate::Bind(engine::TypeBuilder<Rotate>& type) {
    type.Field("speed", &Rotate::speed).Field("right", &Rotate::right);
}

} // namespace game
