#pragma once
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsBody.h"

class btBoxShape;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;

// Makes the Bullet side of colliders and rigid bodies at an object's pose and scale; adding
// them to the world is the caller's part.
class BodyFactory {
public:
    // A rigid body with one box per collider (none: a body that only moves).
    static std::unique_ptr<PhysicsBody> Rigid(Rigidbody& rb, const std::vector<Collider*>& colliders,
                                              const Vector3& scale, const btTransform& pose);
    // A static box for a collider on an object without a rigid body.
    static std::unique_ptr<PhysicsBody> Static(Collider& c, const Vector3& scale, const btTransform& pose);
    // Gives an existing box the collider's current size, in place (contacts are kept).
    static void ResizeBox(btBoxShape& box, const Collider& c, const Vector3& scale);
};

} // namespace engine
