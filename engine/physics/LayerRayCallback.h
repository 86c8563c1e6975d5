#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <cstdint>

namespace engine {

// The closest hit of a ray on the given layers, among active objects; a collider the ray starts
// inside is not hit.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
};

} // namespace engine
