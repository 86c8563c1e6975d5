/*
 * Decides which objects a ray may hit before Bullet tests their shapes: the body must belong to an
 * active object on a wanted layer, and a box must not contain the ray's start. The inside test
 * runs last, as it inverts a transform for each box it checks.
 */
#include "engine/physics/LayerRayCallback.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Boxes are tested in their own space, alone or as children of a compound. Other shapes give
// false, so a start inside them does not exclude them here.
bool InsideBox(const btCollisionObject& obj, const btVector3& point) {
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
                insideBox(*static_cast<const btBoxShape*>(child),
                          obj.getWorldTransform() * compound->getChildTransform(i)))
                return true;
        }
    }
    return false;
}

} // namespace

bool LayerRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody* body = BodyOf(obj);
    if (!body || !body->object || !body->object->activeInHierarchy()) return false;
    // The layer number picks a bit: layer 3 passes when the mask contains 8.
    if (!(mask & (1u << body->object->layer()))) return false;
    return !InsideBox(*obj, m_rayFromWorld);
}

} // namespace engine
