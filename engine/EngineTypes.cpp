#include "engine/EngineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
    types.RegisterDerived<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size_);
    types.Register<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("freezeRotation", &Rigidbody::freezeRotation_)
        .Field("mass", &Rigidbody::mass_)
        .Field("velocity", &Rigidbody::velocity_);
}

} // namespace engine
