/*
 * Chooses the camera that draws the frame and registers the camera's fields by name. The choice
 * reads the engine's camera draw list, so it needs no walk of the scene.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/DrawLists.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    // The enabled cameras in scene order: this runs every frame and must not allocate.
    Camera* first = nullptr;
    for (Component* comp : engine.drawLists().of(DrawLists::kCamera).Settle()) {
        if (!comp || !comp->isActiveAndEnabled() || comp->gameObject().isDestroyQueued()) continue;
        auto* c = static_cast<Camera*>(comp);
        // A tagged camera wins even after an untagged one: with A untagged and then B tagged,
        // first holds A but B is returned. With no live camera the result is null, so callers must
        // test it.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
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
