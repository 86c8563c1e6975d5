#pragma once
#include <glm/gtc/quaternion.hpp>

#include "tools/levelgen/Vec3.h"

namespace levelgen {

// A pose of the level camera inside its rig: position and Euler angles (pitch, yaw, roll in
// degrees, as the scene file holds them), and the factor per physics step it is reached with.
struct CameraView {
    Vec3 position;
    Vec3 euler;
    double speed = 0.04;
};

// How far from the middle the cube and the next corner may land, in -1..1 screen units.
struct FramingLimits {
    double cubeX = 0.7;   // the middle 70 % of the width
    double cubeY = 1.0;   // on screen
    double cornerX = 1.0; // on screen
    double cornerY = 1.0;
};

// Frames (physics steps) counted by a framing check.
struct FramingCount {
    int steps = 0, cubeOutside = 0, cornerOff = 0, bad = 0;
    void Add(const FramingCount& o) {
        steps += o.steps, cubeOutside += o.cubeOutside, cornerOff += o.cornerOff, bad += o.bad;
    }
};

// The game's follow camera replayed step by step: the rig follows the cube by a fixed factor
// per physics step, and the camera inside it glides to the goal pose by the goal's factor.
class CameraModel {
public:
    static constexpr double kStep = 0.02;      // physics step
    static constexpr double kFollow = 0.14;    // the rig's follow factor
    static constexpr double kFieldOfView = 52; // vertical, degrees
    static constexpr double kCubeLift = 0.26;  // the cube's centre above the track surface

    CameraModel(const CameraView& start, const Vec3& rigStart);

    static glm::dquat Rotation(const Vec3& euler);
    // Euler angles (pitch, yaw, 0) of a camera at `from` looking at `to`; yaw 0 faces +Z.
    static Vec3 LookAt(const Vec3& from, const Vec3& to);
    void SetGoal(const CameraView& goal);
    // One physics step with the cube's centre at `cube`.
    void Step(const Vec3& cube);
    Vec3 CameraPosition() const;
    // Where a point lands on a screen of width / height `aspect`, -1..1 left to right and bottom
    // to top; false when it is behind the camera.
    bool Project(const Vec3& point, double aspect, double& x, double& y) const;
    // Counts one step: the cube inside the limits, the corner on screen.
    void Judge(const Vec3& cube, const Vec3& corner, double aspect, const FramingLimits& limits,
               FramingCount& count) const;

private:
    glm::dvec3 rig_, local_, goalLocal_;
    glm::dquat rotation_, goalRotation_;
    double speed_ = 0.04;
};

} // namespace levelgen
