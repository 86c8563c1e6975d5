/*
 * Turns Bullet's contact manifolds into enter and exit callbacks on components. Update collects
 * the pairs that touch now, compares them with those of the previous update and only then sends
 * the events. Callbacks therefore run when both pair lists are settled and may change the scene.
 * Pairs hold body ids rather than pointers, and AddEvent looks the bodies up again.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ContactTracker::ContactTracker(const std::unordered_map<uint32_t, PhysicsBody*>& bodies) : bodies_(bodies) {
    // Clearing and swapping keep the capacity, so the lists grow only when an update has more
    // entries than ever before.
    current_.reserve(256);
    previous_.reserve(256);
    events_.reserve(64);
}

void ContactTracker::Forget(uint32_t id) {
    // Pairs dropped here send no exit event, and if the body still touches something at the next
    // update, that contact begins anew. Erasing keeps the rest in sorted order, as Compare needs.
    std::erase_if(previous_, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    Collect(dispatcher);
    Compare();
    Dispatch();
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes do not
        // touch.
        if (m->getNumContacts() == 0) continue;
        const PhysicsBody* a = BodyOf(m->getBody0());
        const PhysicsBody* b = BodyOf(m->getBody1());
        if (!a || !b) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        // The smaller id goes first, so a pair has the same ids whichever way round Bullet holds
        // it: bodies 7 and 3 give a = 3 and b = 7.
        PairKey key{std::min(a->id, b->id), std::max(a->id, b->id), a->trigger || b->trigger,
                    FromBt(p.getPositionWorldOnB()), FromBt(p.m_normalWorldOnB)};
        current_.push_back(key);
    }
    // Sorting serves twice: std::unique removes only neighbouring duplicates, and the merge in
    // Compare relies on the order.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void ContactTracker::Compare() {
    events_.clear();
    // Both lists are sorted: one merge finds what began and what ended.
    size_t i = 0, j = 0;
    // With previous pairs P, Q and current pairs Q, R in sorted order, P ends, Q is passed over on
    // both sides and R begins.
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j]))
            AddEvent(current_[i++], true);
        else if (i == current_.size() || previous_[j] < current_[i])
            AddEvent(previous_[j++], false);
        else {
            ++i;
            ++j;
        }
    }
    // The current pairs become the previous ones; the old list left in current_ is cleared by the
    // next Collect.
    previous_.swap(current_);
}

void ContactTracker::AddEvent(const PairKey& k, bool begin) {
    const auto ia = bodies_.find(k.a);
    const auto ib = bodies_.find(k.b);
    // A pair that ended may name a body that has since left the map, and then no event is sent.
    if (ia == bodies_.end() || ib == bodies_.end()) return;
    const PhysicsBody* a = ia->second;
    const PhysicsBody* b = ib->second;
    const auto velocity = [](const PhysicsBody* body) {
        // Only dynamic bodies report a velocity. The test must come before the cast, because a
        // static body is a plain btCollisionObject.
        if (body->kind != BodyKind::Dynamic) return Vector3(0);
        return FromBt(static_cast<btRigidBody*>(body->object3d.get())->getLinearVelocity());
    };
    Event e;
    e.a = a->collider;
    e.b = b->collider;
    e.ra = a->rigidbody;
    e.rb = b->rigidbody;
    e.point = k.point;
    e.normal = k.normal;
    e.relVel = velocity(a) - velocity(b);
    e.trigger = k.trigger;
    e.begin = begin;
    events_.push_back(std::move(e));
}

namespace {
void Send(Collider* self, Collider* other, Rigidbody* otherRb, const Vector3& point, const Vector3& normal,
          const Vector3& relVel, bool trigger, bool begin) {
    // A rigid body without colliders has none to report, and an earlier callback may have removed
    // either side.
    if (!self || !other) return;
    GameObject& g = self->gameObject();
    if (!g.activeInHierarchy()) return;
    Collision collision;
    collision.collider = other;
    collision.rigidbody = otherRb;
    collision.gameObject = &other->gameObject();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relVel;
    const auto& comps = g.components();
    // Goes by index and reads the size each time, because a callback may add components and so
    // move the vector's storage. Disabled components are called too; only dead ones and those
    // queued for destruction are passed over.
    for (size_t k = 0; k < comps.size(); ++k) {
        Component* c = comps[k].get();
        if (c->isDestroyQueuedComponent() || !c->IsAlive()) continue;
        if (trigger) {
            if (begin)
                c->OnTriggerEnter(*other);
            else
                c->OnTriggerExit(*other);
        } else {
            if (begin)
                c->OnCollisionEnter(collision);
            else
                c->OnCollisionExit(collision);
        }
        // The callback may have destroyed the other collider, which the remaining components would
        // otherwise be handed.
        if (!other->IsAlive()) return;
    }
}
} // namespace

void ContactTracker::Dispatch() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        Send(e.a.Get(), e.b.Get(), e.rb.Get(), e.point, e.normal, e.relVel, e.trigger, e.begin);
        // The second side is told after the first side's callbacks have run, so its colliders are
        // fetched again. If a moves at (3, 0, 0) against a static b, a is told (3, 0, 0) and b
        // (-3, 0, 0).
        Send(e.b.Get(), e.a.Get(), e.ra.Get(), e.point, -e.normal, -e.relVel, e.trigger, e.begin);
    }
    events_.clear();
}

} // namespace engine
