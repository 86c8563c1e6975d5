/*
 * Rejects a broadphase pair when either side's mask excludes the other's group, then judges what
 * remains by body kind and trigger flag.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const bool masks = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                       (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!masks) return false;
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // An object without a PhysicsBody has no kind, so the masks alone decide.
    if (!a || !b) return true;
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    const bool dynamic = a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic;
    // Two kinematic bodies pass only if one is a trigger.
    return dynamic || a->trigger || b->trigger;
}

} // namespace engine
