/*
 * Builds PhysicsBody records together with the Bullet shape and collision object they own. Rigid
 * joins all colliders of an object into one btRigidBody, while Static wraps a single collider in a
 * plain btCollisionObject. Both size their boxes through MakeBox, and ResizeBox repeats the same
 * sums on a living box. Bullet stores raw pointers to shapes, so the PhysicsBody has to keep them
 * alive as long as the collision object uses them.
 */
#include "engine/physics/BodyFactory.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A mirrored object has a negative scale, hence the absolute value, and the lower limit keeps a
// flat box from having no thickness. Half extents (0.5, 0.5, 0) at scale (-2, 1, 1) become (1,
// 0.5, 0.0001).
Vector3 HalfExtents(const Collider& c, const Vector3& scale) {
    return glm::max(glm::abs(c.halfExtents() * scale), Vector3(1e-4f));
}

// Thin boxes get a thinner collision margin, so the margin never swallows the box.
float MarginFor(const Vector3& h) { return std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f); }

std::unique_ptr<btBoxShape> MakeBox(const Collider& c, const Vector3& scale) {
    const Vector3 h = HalfExtents(c, scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // Bullet adjusts the inner box when the margin changes, so the outer size stays h. A thinnest
    // half extent of 0.02 gets a margin of 0.01; from 0.08 up the margin is 0.04.
    box->setMargin(MarginFor(h));
    return box;
}

// One box at the centre is used as it is: a compound around it would cost Bullet a compound
// algorithm (and allocations) for every new pair.
std::unique_ptr<btCollisionShape> RigidShape(PhysicsBody& body, const std::vector<Collider*>& colliders,
                                             const Vector3& scale) {
    if (colliders.size() == 1 && colliders[0]->center() == Vector3(0)) return MakeBox(*colliders[0], scale);
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : colliders) {
        auto box = MakeBox(*c, scale);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)), box.get());
        // The compound refers to the box by raw pointer only, so the body takes ownership. The
        // boxes end up in the order of the colliders.
        body.childShapes.push_back(std::move(box));
    }
    return compound;
}

std::unique_ptr<btRigidBody> MakeRigidBody(const PhysicsBody& body, const Rigidbody& rb, btCollisionShape& shape,
                                           bool hasColliders, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 to mean a body that forces do not move. Kinematic bodies want that, and
    // a dynamic one with no mass set is raised to 0.001 to avoid it.
    const float mass = body.kind == BodyKind::Dynamic ? std::max(rb.mass(), 1e-3f) : 0.0f;
    // Without colliders the compound is empty and has no extent to work out an inertia from. The
    // inertia stays zero, which Bullet treats as a body that torques cannot turn.
    if (mass > 0 && hasColliders) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    // There is no motion state (the null above), so Bullet takes the starting pose from here.
    info.m_startWorldTransform = pose;
    info.m_friction = 0.0f;
    info.m_restitution = 0.0f;
    auto btBody = std::make_unique<btRigidBody>(info);
    // The flags are extended rather than replaced, because the constructor has already marked a
    // body of zero mass as static.
    int flags = btBody->getCollisionFlags();
    if (body.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Such a body still gets contact points, which ContactTracker reads, but nothing is pushed
    // apart.
    if (body.trigger || !hasColliders) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    btBody->setCollisionFlags(flags);
    // The physics world puts kinematic bodies to sleep between the steps that move them.
    btBody->setActivationState(body.kind == BodyKind::Kinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    if (rb.freezeRotation()) btBody->setAngularFactor(0.0f);
    // A body that is made anew carries on at the speed stored in its Rigidbody instead of starting
    // from rest.
    if (body.kind == BodyKind::Dynamic) btBody->setLinearVelocity(ToBt(rb.velocity_));
    return btBody;
}

} // namespace

std::unique_ptr<PhysicsBody> BodyFactory::Rigid(Rigidbody& rb, const std::vector<Collider*>& colliders,
                                                const Vector3& scale, const btTransform& pose) {
    auto body = std::make_unique<PhysicsBody>();
    body->rigidbody = &rb;
    body->kind = rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    // Starts as false for an empty list, which the loop would otherwise count as all triggers. One
    // solid collider among several makes the whole body solid.
    bool allTriggers = !colliders.empty();
    for (Collider* c : colliders) allTriggers = allTriggers && c->isTrigger();
    body->trigger = allTriggers;
    // The first collider stands for the whole body in collision and trigger callbacks.
    if (!colliders.empty()) body->collider = colliders.front();
    for (Collider* c : colliders) body->colliders.emplace_back(c);
    std::unique_ptr<btCollisionShape> shape = RigidShape(*body, colliders, scale);
    body->object3d = MakeRigidBody(*body, rb, *shape, !colliders.empty(), pose);
    // Moving the pointer leaves the shape at the same address, so the one Bullet was given just
    // before stays valid.
    body->shape = std::move(shape);
    return body;
}

std::unique_ptr<PhysicsBody> BodyFactory::Static(Collider& c, const Vector3& scale, const btTransform& pose) {
    auto body = std::make_unique<PhysicsBody>();
    body->kind = BodyKind::Static;
    body->trigger = c.isTrigger();
    body->collider = &c;
    body->colliders.emplace_back(&c);
    body->shape = MakeBox(c, scale);
    // The centre goes into the object's transform here, so no compound is needed. A centre of (0,
    // 1, 0) at scale 2 gives an offset of (0, 2, 0), which the pose then rotates and moves.
    body->offset = ToBt(c.center() * scale);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(body->shape.get());
    obj->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), body->offset));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(0.0f);
    body->object3d = std::move(obj);
    return body;
}

// The constructor takes the full half extents, but setImplicitShapeDimensions wants them without
// the margin. The margin is set first because setting it rewrites these dimensions too. Half
// extents (1, 0.02, 1) give a margin of 0.01 and inner dimensions (0.99, 0.01, 0.99).
void BodyFactory::ResizeBox(btBoxShape& box, const Collider& c, const Vector3& scale) {
    const Vector3 h = HalfExtents(c, scale);
    box.setMargin(MarginFor(h));
    box.setImplicitShapeDimensions(ToBt(h) - btVector3(box.getMargin(), box.getMargin(), box.getMargin()));
}

} // namespace engine
