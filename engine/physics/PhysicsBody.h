#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

enum class BodyKind { Static, Kinematic, Dynamic };

// One Bullet object: a static collider, or a rigid body with the colliders of its object.
struct PhysicsBody {
    uint32_t id = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    GameObject* object = nullptr;
    Ref<Collider> collider; // the collider reported to the other side
    Ref<Rigidbody> rigidbody;
    std::vector<Ref<Collider>> colliders; // for a rigid body: all of its object's colliders
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionObject> object3d;
    btVector3 offset{0, 0, 0}; // collider centre in object space (scaled), static bodies only
    int pendingIndex = -1;     // in the list of bodies waiting to enter the Bullet world, or -1
};

inline PhysicsBody* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

} // namespace engine
