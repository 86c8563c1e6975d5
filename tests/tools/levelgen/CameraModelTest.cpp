#include <cmath>
#include <gtest/gtest.h>

#include "tools/levelgen/CameraModel.h"

namespace {

using levelgen::CameraModel;
using levelgen::CameraView;
using levelgen::Vec3;

// A camera at the origin of a rig that stands at the origin, with the given Euler angles.
CameraModel At(const Vec3& euler) { return CameraModel(CameraView{{0, 0, 0}, euler, 1.0}, {0, 0, 0}); }

TEST(CameraModel, ProjectsAsTheEnginesPerspectiveCamera) {
    const double half = std::tan(CameraModel::kFieldOfView * 0.5 * 3.14159265358979323846 / 180);
    struct Case {
        Vec3 euler, point;
        double aspect;
        bool inFront;
        double x, y;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 1.0, true, 0, 0},               // straight ahead along +Z
        {{0, 0, 0}, {10 * half * 0.5, 0, 10}, 0.5, true, 1, 0}, // the right edge of a narrow screen
        {{0, 0, 0}, {0, -10 * half, 10}, 2.0, true, 0, -1},     // the bottom edge
        {{0, 0, 0}, {0, 0, -10}, 1.0, false, 0, 0},             // behind
        {{0, 90, 0}, {10, 0, 0}, 1.0, true, 0, 0},              // yaw 90 looks along +X
        {{0, 90, 0}, {10, 0, 10 * half}, 1.0, true, -1, 0},     // ... with +Z to its left
        {{45, 0, 0}, {0, -10, 10}, 1.0, true, 0, 0},            // pitch 45 looks down
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        const bool front = At(c.euler).Project(c.point, c.aspect, x, y);
        EXPECT_EQ(front, c.inFront) << c.point.x << " " << c.point.y << " " << c.point.z;
        if (!front) continue;
        EXPECT_NEAR(x, c.x, 1e-9) << c.point.x << " " << c.point.y << " " << c.point.z;
        EXPECT_NEAR(y, c.y, 1e-9) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

TEST(CameraModel, LookAtAimsTheCameraAtThePoint) {
    for (const Vec3& from : {Vec3{6, 9, 6}, Vec3{-3, 2, 8}, Vec3{0, 14, 0.5}}) {
        const Vec3 aim{-2, 0, -2};
        CameraModel m(CameraView{from, CameraModel::LookAt(from, aim), 1.0}, {0, 0, 0});
        double x = 1, y = 1;
        ASSERT_TRUE(m.Project(aim, 0.5625, x, y));
        EXPECT_NEAR(x, 0, 1e-9);
        EXPECT_NEAR(y, 0, 1e-9);
    }
}

// The rig closes 14 % of its distance to the cube each step; the pose moves by the goal's factor.
TEST(CameraModel, FollowsTheCubeAndGlidesToTheGoal) {
    CameraModel m(CameraView{{0, 10, 0}, {90, 0, 0}, 0.5}, {0, 0, 0});
    m.SetGoal(CameraView{{0, 20, 0}, {90, 0, 0}, 0.5});
    m.Step({10, 0, 0});
    EXPECT_NEAR(m.CameraPosition().x, 1.4, 1e-9);
    EXPECT_NEAR(m.CameraPosition().y, 15, 1e-9);
    m.Step({10, 0, 0});
    EXPECT_NEAR(m.CameraPosition().x, 1.4 + 8.6 * 0.14, 1e-9);
    EXPECT_NEAR(m.CameraPosition().y, 17.5, 1e-9);
}

} // namespace
