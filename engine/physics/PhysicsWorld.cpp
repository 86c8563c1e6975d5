#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class BodyKind { Static, Kinematic, Dynamic };

// One Bullet object: a static collider, or a rigid body with the colliders of its object.
struct PhysicsBody {
    uint32_t id = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    GameObject* object = nullptr;
    Ref<Collider> collider;       // the collider reported to the other side
    Ref<Rigidbody> rigidbody;
    std::vector<Ref<Collider>> colliders;  // for a rigid body: all of its object's colliders
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionObject> object3d;
    btVector3 offset{0, 0, 0};  // collider centre in object space (scaled), static bodies only
};

struct PhysicsNode : TransformListener {
    PhysicsWorld* world = nullptr;
    GameObject* object = nullptr;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    bool queued = false;
    void OnTransformChanged() override { world->Queue(this); }
};

namespace {

PhysicsBody* BodyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr; }

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Static-static pairs never meet; kinematic bodies meet only triggers and dynamic bodies.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const bool masks = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        if (!masks) return false;
        const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
        const bool dynamic = a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic;
        return dynamic || a->trigger || b->trigger;
    }
};

bool InsideBox(const PhysicsBody& body, const btCollisionObject& obj, const btVector3& point) {
    const btCollisionShape* shape = obj.getCollisionShape();
    auto insideBox = [&](const btBoxShape& box, const btTransform& t) {
        const btVector3 local = t.invXform(point);
        const btVector3 h = box.getHalfExtentsWithMargin();
        return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
    };
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return insideBox(*static_cast<const btBoxShape*>(shape), obj.getWorldTransform());
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (child->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                insideBox(*static_cast<const btBoxShape*>(child), obj.getWorldTransform() * compound->getChildTransform(i)))
                return true;
        }
    }
    (void)body;
    return false;
}

struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsBody* body = BodyOf(obj);
        if (!body || !body->object || !body->object->activeInHierarchy()) return false;
        if (!(mask & (1u << body->object->layer()))) return false;
        return !InsideBox(*body, *obj, m_rayFromWorld);
    }
};

} // namespace

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bt_(std::make_unique<BulletParts>()) {
    bt_->world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are asleep and keep their boxes; only what moves is updated.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    current_.reserve(256);
    previous_.reserve(256);
    events_.reserve(64);
    dirty_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [obj, node] : nodes_) {
        node->object->transform().SetListener(nullptr);
        DestroyBodies(*node);
    }
    nodes_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

Vector3 PhysicsWorld::gravity() const { return FromBt(bt_->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& g) { bt_->world.setGravity(ToBt(g)); }

void PhysicsWorld::Queue(PhysicsNode* node) {
    if (node->queued) return;
    node->queued = true;
    dirty_.push_back(node);
}

PhysicsBody* PhysicsWorld::BodyById(uint32_t id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : it->second;
}

void PhysicsWorld::DropPairsOf(uint32_t id) {
    std::erase_if(previous_, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::DestroyBodies(PhysicsNode& node) {
    for (auto& body : node.bodies) {
        if (body->rigidbody && body->kind != BodyKind::Static) {
            auto* rb = static_cast<btRigidBody*>(body->object3d.get());
            if (Rigidbody* r = body->rigidbody.Get()) r->velocity_ = FromBt(rb->getLinearVelocity());
            bt_->world.removeRigidBody(rb);
        } else {
            bt_->world.removeCollisionObject(body->object3d.get());
        }
        DropPairsOf(body->id);
        bodies_.erase(body->id);
        std::erase(dynamic_, body.get());
    }
    node.bodies.clear();
}

namespace {
Vector3 HalfExtents(const Collider& c, const Vector3& scale) {
    return glm::max(glm::abs(c.halfExtents() * scale), Vector3(1e-4f));
}

// Thin boxes get a thinner collision margin, so the margin never swallows the box.
float MarginFor(const Vector3& h) { return std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f); }

std::unique_ptr<btBoxShape> MakeBox(const Collider& c, const Vector3& scale) {
    const Vector3 h = HalfExtents(c, scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    box->setMargin(MarginFor(h));
    return box;
}

// Gives an existing box the collider's current size, in place (contacts are kept).
void ResizeBox(btBoxShape& box, const Collider& c, const Vector3& scale) {
    const Vector3 h = HalfExtents(c, scale);
    box.setMargin(MarginFor(h));
    box.setImplicitShapeDimensions(ToBt(h) - btVector3(box.getMargin(), box.getMargin(), box.getMargin()));
}
} // namespace

void PhysicsWorld::Rebuild(GameObject& object) {
    auto it = nodes_.find(&object);
    PhysicsNode* node = it == nodes_.end() ? nullptr : it->second.get();
    if (node) DestroyBodies(*node);

    std::vector<Collider*> colliders;
    Rigidbody* rb = nullptr;
    if (object.activeInHierarchy() && !object.isDestroyQueued()) {
        for (const auto& c : object.components()) {
            if (c->isDestroyQueuedComponent() || !c->enabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) colliders.push_back(col);
            else if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && !rb) rb = r;
        }
    }
    if (colliders.empty() && !rb) {
        if (node) {
            object.transform().SetListener(nullptr);
            std::erase(dirty_, node);
            nodes_.erase(&object);
        }
        return;
    }
    if (!node) {
        auto fresh = std::make_unique<PhysicsNode>();
        fresh->world = this;
        fresh->object = &object;
        node = fresh.get();
        nodes_[&object] = std::move(fresh);
        object.transform().SetListener(node);
    }

    const Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));

    auto addBody = [&](std::unique_ptr<PhysicsBody> body) {
        body->id = nextId_++;
        body->object = &object;
        body->object3d->setUserPointer(body.get());
        bodies_[body->id] = body.get();
        node->bodies.push_back(std::move(body));
    };

    if (rb) {
        auto body = std::make_unique<PhysicsBody>();
        body->rigidbody = rb;
        body->kind = rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
        bool allTriggers = !colliders.empty();
        for (Collider* c : colliders) allTriggers = allTriggers && c->isTrigger();
        body->trigger = allTriggers;
        if (!colliders.empty()) body->collider = colliders.front();
        for (Collider* c : colliders) body->colliders.emplace_back(c);
        // One box at the centre is used as it is: a compound around it would cost Bullet a
        // compound algorithm (and allocations) for every new pair.
        std::unique_ptr<btCollisionShape> shape;
        if (colliders.size() == 1 && colliders[0]->center() == Vector3(0)) {
            shape = MakeBox(*colliders[0], scale);
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (Collider* c : colliders) {
                auto box = MakeBox(*c, scale);
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)), box.get());
                body->childShapes.push_back(std::move(box));
            }
            shape = std::move(compound);
        }
        btVector3 inertia(0, 0, 0);
        const float mass = body->kind == BodyKind::Dynamic ? std::max(rb->mass(), 1e-3f) : 0.0f;
        if (mass > 0 && !colliders.empty()) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = 0.0f;
        info.m_restitution = 0.0f;
        auto btBody = std::make_unique<btRigidBody>(info);
        body->shape = std::move(shape);
        int flags = btBody->getCollisionFlags();
        if (body->kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body->trigger || colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        btBody->setCollisionFlags(flags);
        btBody->setActivationState(DISABLE_DEACTIVATION);
        if (rb->freezeRotation()) btBody->setAngularFactor(0.0f);
        if (body->kind == BodyKind::Dynamic) btBody->setLinearVelocity(ToBt(rb->velocity_));
        btRigidBody* raw = btBody.get();
        body->object3d = std::move(btBody);
        PhysicsBody* bodyRaw = body.get();
        addBody(std::move(body));
        const bool isStaticish = bodyRaw->kind != BodyKind::Dynamic;
        if (colliders.empty()) bt_->world.addRigidBody(raw, btBroadphaseProxy::DebrisFilter, 0);
        else
            bt_->world.addRigidBody(raw, isStaticish ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
        if (!rb->useGravity()) raw->setGravity(btVector3(0, 0, 0));
        if (bodyRaw->kind == BodyKind::Dynamic) dynamic_.push_back(bodyRaw);
    } else {
        for (Collider* c : colliders) {
            auto body = std::make_unique<PhysicsBody>();
            body->kind = BodyKind::Static;
            body->trigger = c->isTrigger();
            body->collider = c;
            body->colliders.emplace_back(c);
            body->shape = MakeBox(*c, scale);
            body->offset = ToBt(c->center() * scale);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(body->shape.get());
            obj->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), body->offset));
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            obj->setFriction(0.0f);
            btCollisionObject* raw = obj.get();
            body->object3d = std::move(obj);
            addBody(std::move(body));
            bt_->world.addCollisionObject(raw, btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            raw->setActivationState(ISLAND_SLEEPING);
        }
    }
}

void PhysicsWorld::UpdateShapes(GameObject& object) {
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    const Vector3 scale = object.transform().lossyScale();
    for (auto& body : it->second->bodies) {
        if (body->kind == BodyKind::Static) {
            Collider* c = body->collider.Get();
            if (!c) continue;
            auto* box = static_cast<btBoxShape*>(body->shape.get());
            ResizeBox(*box, *c, scale);
            body->offset = ToBt(c->center() * scale);
        } else if (body->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            Collider* c = body->collider.Get();
            if (!c) continue;
            if (c->center() != Vector3(0)) {
                Rebuild(object);  // an offset box needs the compound form
                return;
            }
            auto* box = static_cast<btBoxShape*>(body->shape.get());
            ResizeBox(*box, *c, scale);
        } else {
            auto* compound = static_cast<btCompoundShape*>(body->shape.get());
            for (size_t i = 0; i < body->colliders.size() && static_cast<int>(i) < compound->getNumChildShapes(); ++i) {
                Collider* c = body->colliders[i].Get();
                if (!c) continue;
                auto* box = static_cast<btBoxShape*>(compound->getChildShape(static_cast<int>(i)));
                ResizeBox(*box, *c, scale);
                compound->updateChildTransform(static_cast<int>(i),
                                               btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)), false);
            }
            compound->recalculateLocalAabb();
        }
    }
    // Apply now, so the next ray cast already sees the new size.
    Queue(it->second.get());
    PushTransforms();
}

void PhysicsWorld::RemoveObject(GameObject& object) {
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    object.transform().SetListener(nullptr);
    DestroyBodies(*it->second);
    std::erase(dirty_, it->second.get());
    nodes_.erase(it);
}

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

void PhysicsWorld::PushTransforms() {
    for (PhysicsNode* node : dirty_) {
        node->queued = false;
        const Transform& t = node->object->transform();
        const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
        for (auto& body : node->bodies) {
            if (body->kind == BodyKind::Static) {
                body->object3d->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), body->offset));
                bt_->world.updateSingleAabb(body->object3d.get());
            } else {
                auto* rb = static_cast<btRigidBody*>(body->object3d.get());
                rb->setWorldTransform(pose);
                rb->setInterpolationWorldTransform(pose);
                if (body->kind == BodyKind::Kinematic) bt_->world.updateSingleAabb(rb);
            }
        }
    }
    dirty_.clear();
}

void PhysicsWorld::PullTransforms() {
    for (PhysicsBody* body : dynamic_) {
        const btTransform& pose = body->object3d->getWorldTransform();
        body->object->transform().SetWorldPoseSilently(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
}

void PhysicsWorld::CollectPairs() {
    current_.clear();
    btDispatcher* dispatcher = bt_->world.getDispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PhysicsBody* a = BodyOf(m->getBody0());
        const PhysicsBody* b = BodyOf(m->getBody1());
        if (!a || !b) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        PairKey key{std::min(a->id, b->id), std::max(a->id, b->id), a->trigger || b->trigger,
                    FromBt(p.getPositionWorldOnB()), FromBt(p.m_normalWorldOnB)};
        current_.push_back(key);
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void PhysicsWorld::Step(float dt) {
    PushTransforms();
    bt_->world.stepSimulation(dt, 0, dt);
    PullTransforms();
    CollectPairs();

    events_.clear();
    auto makeEvent = [&](const PairKey& k, bool begin) {
        PhysicsBody* a = BodyById(k.a);
        PhysicsBody* b = BodyById(k.b);
        if (!a || !b) return;
        Event e;
        e.a = a->collider;
        e.b = b->collider;
        e.ra = a->rigidbody;
        e.rb = b->rigidbody;
        e.point = k.point;
        e.normal = k.normal;
        const auto velocity = [](PhysicsBody* body) {
            if (body->kind != BodyKind::Dynamic) return Vector3(0);
            return FromBt(static_cast<btRigidBody*>(body->object3d.get())->getLinearVelocity());
        };
        e.relVel = velocity(a) - velocity(b);
        e.trigger = k.trigger;
        e.begin = begin;
        events_.push_back(std::move(e));
    };
    // Both lists are sorted: one merge finds what began and what ended.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) makeEvent(current_[i++], true);
        else if (i == current_.size() || previous_[j] < current_[i]) makeEvent(previous_[j++], false);
        else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
    DispatchEvents();
}

void PhysicsWorld::DispatchEvents() {
    auto send = [](Collider* self, Collider* other, Rigidbody* otherRb, const Event& e, bool flipNormal) {
        if (!self || !other) return;
        GameObject& g = self->gameObject();
        if (!g.activeInHierarchy()) return;
        Collision collision;
        collision.collider = other;
        collision.rigidbody = otherRb;
        collision.gameObject = &other->gameObject();
        collision.point = e.point;
        collision.normal = flipNormal ? -e.normal : e.normal;
        collision.relativeVelocity = flipNormal ? -e.relVel : e.relVel;
        const auto& comps = g.components();
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (c->isDestroyQueuedComponent() || !c->IsAlive()) continue;
            if (e.trigger) {
                if (e.begin) c->OnTriggerEnter(*other);
                else c->OnTriggerExit(*other);
            } else {
                if (e.begin) c->OnCollisionEnter(collision);
                else c->OnCollisionExit(collision);
            }
            if (!other->IsAlive()) return;
        }
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        send(e.a.Get(), e.b.Get(), e.rb.Get(), e, false);
        send(e.b.Get(), e.a.Get(), e.ra.Get(), e, true);
    }
    events_.clear();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask) const {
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
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

} // namespace engine
