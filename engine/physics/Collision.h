#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// What a collision callback learns about the other side.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its rigid body, if any
    GameObject* gameObject = nullptr;
    Vector3 point{0}; // a contact point (begin only)
    Vector3 normal{0};
    Vector3 relativeVelocity{0};
};

// The first collider a ray hits.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
};

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

} // namespace engine
