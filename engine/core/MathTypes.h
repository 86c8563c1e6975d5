#pragma once
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Axes follow the game's authoring convention: +X right, +Y up, +Z forward.
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quaternion EulerDegrees(const Vector3& degrees);
// Inverse of EulerDegrees, each angle in [0, 360).
Vector3 ToEulerDegrees(const Quaternion& q);

float Lerp(float a, float b, float t); // t clamped to [0, 1]
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

} // namespace engine
