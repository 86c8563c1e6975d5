/*
 * Keeps one PhysicsNode per game object that has physics parts and builds its Bullet bodies from
 * the components enabled at that moment. Rebuild tears down an object's bodies and makes new ones,
 * which enter Bullet at once or wait in waiting_ while a batch is open. A transform change puts
 * the node in dirty_, and PushTransforms later hands its pose to Bullet. The lists hold raw
 * pointers, so DestroyBodies and ForgetNode must clear those before the owner is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyFactory.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerRayCallback.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RoomySolver.h"

namespace engine {

// Ties an object to the bodies it owns. It is the transform's listener and may sit in dirty_ by
// address, so it lives on the heap and must not move.
struct PhysicsNode : TransformListener {
    PhysicsWorld* world = nullptr;
    GameObject* object = nullptr;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // True while the node is in dirty_, so several moves between two pushes queue it once.
    bool queued = false;
    bool reshaped = false; // a box changed size: its bounds need updating even if it did not move
    void OnTransformChanged() override { world->Queue(this); }
};

// Members are built top down and destroyed bottom up: the world keeps pointers to the four above
// it, so they must come first and outlive it.
struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    RoomySolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), bt_((BulletAllocator::Install(), std::make_unique<BulletParts>())) {
    bt_->world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are asleep and keep their boxes; only what moves is updated.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    dirty_.reserve(256);
}

// Needs the game objects to be alive still, since it reaches into their transforms to unhook the
// nodes. Bodies leave the Bullet world before nodes_.clear() frees the nodes.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [obj, node] : nodes_) {
        node->object->transform().SetListener(nullptr);
        DestroyBodies(*node);
    }
    nodes_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    Admit();
    return bt_->world;
}

// With two batches open, the first EndBatch leaves batch_ at 1 and admits nothing; the second
// brings it to 0 and does. A call with no open batch is ignored.
void PhysicsWorld::EndBatch() {
    if (batch_ > 0 && --batch_ == 0) Admit();
}

void PhysicsWorld::Enter(PhysicsBody& body, int group, int mask, bool zeroGravity) {
    if (batch_ > 0) {
        body.pendingIndex = static_cast<int>(waiting_.size());
        waiting_.push_back({&body, group, mask, zeroGravity});
        return;
    }
    EnterWorld(body, group, mask, zeroGravity);
}

// Const, like Admit, so that a const Raycast can let waiting bodies in; waiting_ is mutable for
// the same reason.
void PhysicsWorld::EnterWorld(PhysicsBody& body, int group, int mask, bool zeroGravity) const {
    btCollisionObject* object = body.object3d.get();
    if (body.kind == BodyKind::Static) {
        bt_->world.addCollisionObject(object, group, mask);
        object->setActivationState(ISLAND_SLEEPING);
        return;
    }
    auto* rb = static_cast<btRigidBody*>(object);
    bt_->world.addRigidBody(rb, group, mask);
    // addRigidBody gives a dynamic body the world's gravity, so zero has to be set after it.
    if (zeroGravity) rb->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Admit() const {
    if (waiting_.empty()) return;
    // A fixed shuffle: the same scene always builds the same tree.
    uint32_t state = 0x9e3779b9u;
    // A Fisher-Yates shuffle driven by xorshift: with three waiting, slot 2 swaps with one of 0 to
    // 2, then slot 1 with 0 or 1. The stored pendingIndex values go stale here, and the loop below
    // resets them.
    for (size_t i = waiting_.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(waiting_[i - 1], waiting_[state % i]);
    }
    for (const Waiting& w : waiting_) {
        if (!w.body) continue;
        w.body->pendingIndex = -1;
        EnterWorld(*w.body, w.group, w.mask, w.zeroGravity);
    }
    waiting_.clear();
}

Vector3 PhysicsWorld::gravity() const { return FromBt(bt_->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& g) { bt_->world.setGravity(ToBt(g)); }

void PhysicsWorld::Queue(PhysicsNode* node) {
    if (node->queued) return;
    node->queued = true;
    dirty_.push_back(node);
}

void PhysicsWorld::DestroyBodies(PhysicsNode& node) {
    for (auto& body : node.bodies) {
        if (body->pendingIndex >= 0) {
            // The slot is nulled, not erased, so the indices held by the other waiting bodies stay
            // right; Admit skips it.
            waiting_[static_cast<size_t>(body->pendingIndex)].body = nullptr; // never entered
        } else if (body->rigidbody && body->kind != BodyKind::Static) {
            auto* rb = static_cast<btRigidBody*>(body->object3d.get());
            // The Bullet body holds the live velocity and is about to be freed, so it is copied to
            // the component.
            if (Rigidbody* r = body->rigidbody.Get()) r->velocity_ = FromBt(rb->getLinearVelocity());
            bt_->world.removeRigidBody(rb);
        } else {
            bt_->world.removeCollisionObject(body->object3d.get());
        }
        // A rebuilt body gets a new id, so pairs kept under the old one could not match again.
        contacts_.Forget(body->id);
        bodies_.erase(body->id);
        if (body->kind == BodyKind::Dynamic) std::erase(dynamic_, body.get());
        if (body->kind == BodyKind::Kinematic) std::erase(kinematic_, body.get());
    }
    node.bodies.clear();
}

namespace {
struct PhysicsParts {
    std::vector<Collider*> colliders;
    Rigidbody* rigidbody = nullptr;
};

// The enabled colliders and the first enabled rigid body of an active object.
PhysicsParts PartsOf(const GameObject& object) {
    PhysicsParts parts;
    if (!object.activeInHierarchy() || object.isDestroyQueued()) return parts;
    for (const auto& c : object.components()) {
        if (c->isDestroyQueuedComponent() || !c->enabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(c.get()))
            parts.colliders.push_back(col);
        else if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && !parts.rigidbody)
            parts.rigidbody = r;
    }
    return parts;
}
} // namespace

PhysicsNode* PhysicsWorld::NodeOf(const GameObject& object) const {
    auto it = nodes_.find(&object);
    return it == nodes_.end() ? nullptr : it->second.get();
}

PhysicsNode& PhysicsWorld::AddNode(GameObject& object) {
    auto fresh = std::make_unique<PhysicsNode>();
    fresh->world = this;
    fresh->object = &object;
    PhysicsNode& node = *fresh;
    nodes_[&object] = std::move(fresh);
    object.transform().SetListener(&node);
    return node;
}

// Call after DestroyBodies: erasing a node frees its bodies, which Bullet must no longer hold. The
// listener and the dirty_ entry go first, as both point at the node.
void PhysicsWorld::ForgetNode(GameObject& object, PhysicsNode* node) {
    object.transform().SetListener(nullptr);
    std::erase(dirty_, node);
    nodes_.erase(&object);
}

PhysicsBody& PhysicsWorld::AddBody(PhysicsNode& node, std::unique_ptr<PhysicsBody> body) {
    body->id = nextId_++;
    body->object = node.object;
    body->object3d->setUserPointer(body.get());
    bodies_[body->id] = body.get();
    node.bodies.push_back(std::move(body));
    wakeKinematics_ = true;
    return *node.bodies.back();
}

void PhysicsWorld::AddRigidBody(PhysicsNode& node, Rigidbody& rb, const std::vector<Collider*>& colliders,
                                const Vector3& scale, const btTransform& pose) {
    PhysicsBody& body = AddBody(node, BodyFactory::Rigid(rb, colliders, scale, pose));
    const bool isStaticish = body.kind != BodyKind::Dynamic;
    // Without colliders the mask is 0, so PairFilter refuses the body's pairs.
    if (colliders.empty())
        Enter(body, btBroadphaseProxy::DebrisFilter, 0, !rb.useGravity());
    else
        Enter(body, isStaticish ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
              btBroadphaseProxy::AllFilter, !rb.useGravity());
    if (body.kind == BodyKind::Dynamic) dynamic_.push_back(&body);
    if (body.kind == BodyKind::Kinematic) kinematic_.push_back(&body);
}

void PhysicsWorld::AddStaticBody(PhysicsNode& node, Collider& c, const Vector3& scale, const btTransform& pose) {
    PhysicsBody& body = AddBody(node, BodyFactory::Static(c, scale, pose));
    // AllFilter has every bit set, so the XOR clears just the static one and static pairs already
    // fail PairFilter's mask test.
    Enter(body, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, false);
}

// Starts afresh each time, so it serves enabling, disabling and changed settings alike. With a
// rigid body, three colliders become one body; without one, they become three static bodies. An
// object left with no parts loses its node and listener.
void PhysicsWorld::Rebuild(GameObject& object) {
    PhysicsNode* node = NodeOf(object);
    if (node) DestroyBodies(*node);
    const PhysicsParts parts = PartsOf(object);
    if (parts.colliders.empty() && !parts.rigidbody) {
        if (node) ForgetNode(object, node);
        return;
    }
    if (!node) node = &AddNode(object);
    const Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    if (parts.rigidbody)
        AddRigidBody(*node, *parts.rigidbody, parts.colliders, scale, pose);
    else
        for (Collider* c : parts.colliders) AddStaticBody(*node, *c, scale, pose);
}

void PhysicsWorld::UpdateShapes(GameObject& object) {
    // PushTransforms updates bounds through broadphase proxies, which waiting bodies do not have
    // yet.
    Admit();
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    const Vector3 scale = object.transform().lossyScale();
    for (auto& body : it->second->bodies) {
        if (body->kind == BodyKind::Static) {
            Collider* c = body->collider.Get();
            if (!c) continue;
            auto* box = static_cast<btBoxShape*>(body->shape.get());
            BodyFactory::ResizeBox(*box, *c, scale);
            // Stored already scaled: centre (1, 0, 0) at scale 2 gives (2, 0, 0).
            body->offset = ToBt(c->center() * scale);
        } else if (body->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            Collider* c = body->collider.Get();
            if (!c) continue;
            if (c->center() != Vector3(0)) {
                // Rebuild frees the bodies this loop walks, so the method must return at once.
                Rebuild(object); // an offset box needs the compound form
                return;
            }
            auto* box = static_cast<btBoxShape*>(body->shape.get());
            BodyFactory::ResizeBox(*box, *c, scale);
        } else {
            auto* compound = static_cast<btCompoundShape*>(body->shape.get());
            // Child i belongs to collider i, so a collider that is gone is skipped without
            // shifting the rest.
            for (size_t i = 0; i < body->colliders.size() && static_cast<int>(i) < compound->getNumChildShapes(); ++i) {
                Collider* c = body->colliders[i].Get();
                if (!c) continue;
                auto* box = static_cast<btBoxShape*>(compound->getChildShape(static_cast<int>(i)));
                BodyFactory::ResizeBox(*box, *c, scale);
                // False puts off the compound's bounds, which are recomputed once after the loop.
                compound->updateChildTransform(
                    static_cast<int>(i), btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)), false);
            }
            compound->recalculateLocalAabb();
        }
    }
    // Apply now, so the next ray cast already sees the new size.
    wakeKinematics_ = true;
    it->second->reshaped = true;
    Queue(it->second.get());
    PushTransforms();
}

void PhysicsWorld::RemoveObject(GameObject& object) {
    PhysicsNode* node = NodeOf(object);
    if (!node) return;
    DestroyBodies(*node);
    ForgetNode(object, node);
}

// A dynamic body's velocity lives in Bullet; a kinematic one, or a second Rigidbody on the object,
// falls back to the stored field.
Vector3 PhysicsWorld::VelocityOf(const Rigidbody& rb) const {
    auto it = nodes_.find(&rb.gameObject());
    if (it != nodes_.end())
        for (auto& body : it->second->bodies)
            if (body->rigidbody.Get() == &rb && body->kind == BodyKind::Dynamic)
                return FromBt(static_cast<btRigidBody*>(body->object3d.get())->getLinearVelocity());
    return rb.velocity_;
}

void PhysicsWorld::SetVelocityOf(const Rigidbody& rb, const Vector3& v) {
    auto it = nodes_.find(&rb.gameObject());
    if (it == nodes_.end()) return;
    for (auto& body : it->second->bodies)
        if (body->rigidbody.Get() == &rb && body->kind == BodyKind::Dynamic)
            static_cast<btRigidBody*>(body->object3d.get())->setLinearVelocity(ToBt(v));
}

// A static or kinematic body whose pose has not changed costs the broadphase nothing.
void PhysicsWorld::PushTransforms() {
    for (PhysicsNode* node : dirty_) {
        node->queued = false;
        const bool reshaped = std::exchange(node->reshaped, false);
        const Transform& t = node->object->transform();
        const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
        for (auto& body : node->bodies) {
            btCollisionObject* object = body->object3d.get();
            if (body->kind == BodyKind::Static) {
                // The offset turns with the object: at x = 10, turned 90 degrees about y, an
                // offset of (2, 0, 0) puts the box at (10, 0, -2).
                const btTransform placed = pose * btTransform(btQuaternion::getIdentity(), body->offset);
                if (!reshaped && placed == object->getWorldTransform()) {
                    ++poseCounts_.unchanged;
                    continue;
                }
                ++poseCounts_.staticMoved;
                object->setWorldTransform(placed);
                bt_->world.updateSingleAabb(object);
                wakeKinematics_ = true;
                continue;
            }
            // Dynamic bodies are not compared: their pose is written through and their velocity
            // left alone.
            if (body->kind == BodyKind::Kinematic && !reshaped && pose == object->getWorldTransform()) {
                ++poseCounts_.unchanged;
                continue;
            }
            if (body->kind == BodyKind::Kinematic) ++poseCounts_.kinematicMoved;
            auto* rb = static_cast<btRigidBody*>(object);
            rb->setWorldTransform(pose);
            // With both transforms equal, Bullet has no travel to interpolate or turn into a
            // velocity.
            rb->setInterpolationWorldTransform(pose);
            if (body->kind == BodyKind::Kinematic) {
                // Bullet ignores activate on a kinematic body unless it is forced, hence true.
                rb->activate(true);
                bt_->world.updateSingleAabb(rb);
            }
        }
    }
    dirty_.clear();
}

void PhysicsWorld::WakeKinematics() {
    if (!wakeKinematics_) return;
    wakeKinematics_ = false;
    for (PhysicsBody* body : kinematic_) body->object3d->activate(true);
}

void PhysicsWorld::RestKinematics() {
    for (PhysicsBody* body : kinematic_) body->object3d->setActivationState(ISLAND_SLEEPING);
}

// A pose write that reached OnTransformChanged would queue each simulated body again for the next
// push.
void PhysicsWorld::PullTransforms() {
    for (PhysicsBody* body : dynamic_) {
        const btTransform& pose = body->object3d->getWorldTransform();
        body->object->transform().SetWorldPoseSilently(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
}

// The order matters: waiting bodies need proxies before their bounds are updated, PushTransforms
// may ask for the wake that follows it, and poses are pulled before the contact callbacks, so
// those see objects where the step left them.
void PhysicsWorld::Step(float dt) {
    ++poseCounts_.steps;
    Admit();
    PushTransforms();
    WakeKinematics();
    // Zero substeps makes Bullet take one step of exactly dt, with no fixed-rate accumulator.
    bt_->world.stepSimulation(dt, 0, dt);
    PullTransforms();
    RestKinematics();
    contacts_.Update(*bt_->world.getDispatcher());
}

// Tests the poses Bullet holds: a transform changed since the last PushTransforms is not seen yet,
// unless its bodies were rebuilt.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask) const {
    Admit();
    const float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0) return false;
    const Vector3 dir = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    LayerRayCallback cb(from, to, layerMask);
    bt_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        const PhysicsBody* body = BodyOf(cb.m_collisionObject);
        hit->collider = body ? body->collider.Get() : nullptr;
        hit->gameObject = body ? body->object : nullptr;
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = FromBt(cb.m_hitNormalWorld);
        // The fraction runs from 0 to 1 along the ray: 0.25 of a maxDistance of 40 is 10.
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

} // namespace engine
