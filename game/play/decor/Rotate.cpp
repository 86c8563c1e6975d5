#include "game/play/decor/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void Rotate::Update() {
    engine::Transform& t = transform();
    const float degrees = speed * engine().time().deltaTime();
    const engine::Vector3& axis = right ? engine::kRight : engine::kUp;
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), axis));
}

void Rotate::Bind(engine::TypeBuilder<Rotate>& type) {
    type.Field("speed", &Rotate::speed).Field("right", &Rotate::right);
}

} // namespace game
