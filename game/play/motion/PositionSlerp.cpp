#include "game/play/motion/PositionSlerp.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Any unit vector at right angles to v (v is a unit vector).
engine::Vector3 Perpendicular(const engine::Vector3& v) {
    const engine::Vector3 other = std::abs(v.x) < 0.9f ? engine::kRight : engine::kUp;
    return glm::normalize(glm::cross(v, other));
}
} // namespace

float FrameFactor(float perFrame, double frameSeconds) {
    constexpr double kReference = 1.0 / 60;
    if (std::abs(frameSeconds - kReference) < 1e-9 || perFrame <= 0 || perFrame >= 1) return perFrame;
    if (frameSeconds <= 0) return 0;
    return static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(perFrame), frameSeconds / kReference));
}

engine::Vector3 PositionSlerp(const engine::Vector3& from, const engine::Vector3& to, float t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const float lenFrom = glm::length(from);
    const float lenTo = glm::length(to);
    // Without a direction at one end there is no angle to turn through.
    if (lenFrom < 1e-6f || lenTo < 1e-6f) return from + (to - from) * t;

    const engine::Vector3 a = from / lenFrom;
    const engine::Vector3 b = to / lenTo;
    const float cosAngle = glm::dot(a, b);
    // atan2 keeps small angles exact, where acos of a rounded cosine would stall the approach.
    const float sinAngle = glm::length(glm::cross(a, b));
    const float angle = std::atan2(sinAngle, cosAngle);
    const float length = lenFrom + (lenTo - lenFrom) * t;

    if (sinAngle < 1e-5f) {
        // Same direction: a straight blend, which also lands on the goal exactly.
        if (cosAngle > 0) return from + (to - from) * t;
        // Opposite directions: any plane through both will do.
        const engine::Vector3 axis = Perpendicular(a);
        const engine::Quaternion turn = glm::angleAxis(angle * t, axis);
        return (turn * a) * length;
    }
    const engine::Vector3 dir = (a * std::sin((1.0f - t) * angle) + b * std::sin(t * angle)) / std::sin(angle);
    return glm::normalize(dir) * length;
}

} // namespace game
