/*
 * Keeps the physics world in step with an object's colliders. Enabling, disabling or switching the
 * trigger flag rebuilds the object, while a new centre or size only updates its shapes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() { engine().physics().Rebuild(gameObject()); }
void Collider::OnDisable() { engine().physics().Rebuild(gameObject()); }

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (isActiveAndEnabled()) engine().physics().Rebuild(gameObject());
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // A disabled collider just keeps the new value; OnEnable asks for a rebuild later.
    if (isActiveAndEnabled()) engine().physics().UpdateShapes(gameObject());
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

void Collider::Bind(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
}

} // namespace engine
