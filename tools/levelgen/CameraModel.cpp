/*
 * Replays a follow camera one physics step at a time and tells where points land on its screen.
 * The pose is split in two: rig_ chases the cube, while local_ and rotation_ glide towards the
 * goal pose. SetGoal changes only the target and the factor; nothing moves until Step, and Project
 * and Judge read the state the last Step left.
 */
#include "tools/levelgen/CameraModel.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

glm::dvec3 G(const Vec3& v) { return {v.x, v.y, v.z}; }

} // namespace

// rotation_ must stay declared before goalRotation_, which is initialised from it. Pose and goal
// start equal, so the camera holds still in its rig until SetGoal.
CameraModel::CameraModel(const CameraView& start, const Vec3& rigStart)
    : rig_(G(rigStart)),
      local_(G(start.position)),
      goalLocal_(G(start.position)),
      rotation_(Rotation(start.euler)),
      goalRotation_(rotation_),
      speed_(start.speed) {}

glm::dquat CameraModel::Rotation(const Vec3& euler) {
    // Z first, then X, then Y, as the engine turns Euler angles into a rotation.
    const glm::dvec3 r = glm::radians(G(euler));
    return glm::angleAxis(r.y, glm::dvec3(0, 1, 0)) * glm::angleAxis(r.x, glm::dvec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
}

Vec3 CameraModel::LookAt(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const double yaw = glm::degrees(std::atan2(d.x, d.z));
    // Positive pitch looks down, hence the minus: a target 10 below and 10 ahead gives atan2(-10,
    // 10) = -45 degrees and a pitch of 45.
    const double pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {pitch, yaw, 0};
}

void CameraModel::SetGoal(const CameraView& goal) {
    goalLocal_ = G(goal.position);
    goalRotation_ = Rotation(goal.euler);
    speed_ = goal.speed;
}

void CameraModel::Step(const Vec3& cube) {
    rig_ += (G(cube) - rig_) * kFollow;
    const double k = std::clamp(speed_, 0.0, 1.0);
    // The rig does not turn, so the pose change is the same in the rig as in the world.
    local_ += (goalLocal_ - local_) * k;
    rotation_ = glm::slerp(rotation_, goalRotation_, k);
}

Vec3 CameraModel::CameraPosition() const {
    const glm::dvec3 p = rig_ + local_;
    return {p.x, p.y, p.z};
}

bool CameraModel::Project(const Vec3& point, double aspect, double& x, double& y) const {
    const glm::dvec3 local = glm::conjugate(rotation_) * (G(point) - (rig_ + local_));
    if (local.z <= 0.01) return false; // the camera looks along its +Z
    // Half the screen's height at distance 1, about 0.488 for 52 degrees: 10 units ahead, a point
    // 4.88 above the axis lands at y = 1.
    const double half = std::tan(glm::radians(kFieldOfView) * 0.5);
    x = local.x / (local.z * half * aspect);
    y = local.y / (local.z * half);
    return true;
}

void CameraModel::Judge(const Vec3& cube, const Vec3& corner, double aspect, const FramingLimits& limits,
                        FramingCount& count) const {
    double x = 0, y = 0;
    const bool cubeIn = Project(cube, aspect, x, y) && std::abs(x) <= limits.cubeX && std::abs(y) <= limits.cubeY;
    const bool cornerIn =
        Project(corner, aspect, x, y) && std::abs(x) <= limits.cornerX && std::abs(y) <= limits.cornerY;
    ++count.steps;
    if (!cubeIn) ++count.cubeOutside;
    if (!cornerIn) ++count.cornerOff;
    // A step that misses both goes into both counters above but only once into bad.
    if (!cubeIn || !cornerIn) ++count.bad;
}

} // namespace levelgen
