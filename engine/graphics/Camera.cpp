#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    // Walks the objects in place: this runs every frame and must not allocate.
    Camera* first = nullptr;
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyQueued()) continue;
        for (const auto& comp : o->components()) {
            auto* c = dynamic_cast<Camera*>(comp.get());
            if (!c || !c->isActiveAndEnabled()) continue;
            if (o->CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    }
    return first;
}

void Camera::Bind(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine
