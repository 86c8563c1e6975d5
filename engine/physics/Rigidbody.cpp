/*
 * Holds a body's settings and hands changes to the physics world. Enabling, disabling or changing
 * a flag on an active body rebuilds the bodies of its object; on an inactive one a setter only
 * stores the value. Velocity is read from the simulation while the body is active and from the
 * stored field otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() { engine().physics().Rebuild(gameObject()); }
void Rigidbody::OnDisable() { engine().physics().Rebuild(gameObject()); }
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Zeroed before the rebuild, so the stored velocity carries no old motion into it.
    if (kinematic) velocity_ = Vector3(0);
    if (isActiveAndEnabled()) engine().physics().Rebuild(gameObject());
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (useGravity_ == gravity) return;
    useGravity_ = gravity;
    if (isActiveAndEnabled()) engine().physics().Rebuild(gameObject());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (isActiveAndEnabled()) engine().physics().Rebuild(gameObject());
}

Vector3 Rigidbody::velocity() const {
    if (isActiveAndEnabled()) return engine().physics().VelocityOf(*this);
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Stored in both cases, so an inactive body reports it from velocity().
    velocity_ = v;
    if (isActiveAndEnabled()) engine().physics().SetVelocityOf(*this, v);
}

void Rigidbody::Bind(TypeBuilder<Rigidbody>& type) {
    type.Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("freezeRotation", &Rigidbody::freezeRotation_)
        .Field("mass", &Rigidbody::mass_)
        .Field("velocity", &Rigidbody::velocity_);
}

} // namespace engine
