/*
 * Checks the camera rig, which follows a cube while the lens below it moves between named poses.
 * Tests move the cube or ask for a view, step the world at a fixed rate, and compare the rig and
 * lens transforms with the expected places. The scene is loaded without running a frame, which
 * lets a test change the camera's factors before its first step measures the offset and the
 * starting values. A pose change runs until the state is REST, and several tests depend on the
 * in-place flags that the camera keeps during a change.
 */
#include "engine/core/Application.h"
#include "game/GameFixture.h"
#include "game/play/camera/camera.h"

namespace {

using engine::Vector3;
using CamState = game::camera::CamState;

constexpr double kStep = 0.02; // one physics step per frame

class CameraTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_camera"));
        cam = Find<game::camera>();
        ASSERT_NE(cam, nullptr);
        cube = &world->Find("Cube")->transform();
        rig = &cam->transform();
        lens = &world->Find("Rig/Camera")->transform();
    }
    void Step(int n = 1) { Frames(n, kStep); }
    engine::Transform& Pose(const char* child) { return world->Find(std::string("Rig/") + child)->transform(); }
    static float SqDist(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b); }
    bool AtPose(engine::Transform& goal) const {
        // The limit is on the squared distance, so 1e-10 allows 0.00001 units. The dot product is
        // signed: a lens with the same orientation but the negated quaternion does not count as
        // being at the pose.
        return SqDist(lens->position(), goal.position()) < 1e-10f &&
               glm::dot(lens->rotation(), goal.rotation()) > 0.999999f;
    }
    // Steps until the camera rests; the number of steps, or -1 after `limit`.
    int StepsToRest(int limit = 500) {
        // Steps before it looks at the state, so the smallest result is 1, and a change that ends
        // in its first frame counts as one step.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (cam->camState == CamState::REST) return i;
        }
        return -1;
    }

    // Raw pointers into the loaded scene, owned by the world.
    game::camera* cam = nullptr;
    engine::Transform* cube = nullptr;
    engine::Transform* rig = nullptr;
    engine::Transform* lens = nullptr;
};

TEST_F(CameraTest, OffsetIsMeasuredBeforeTheFirstFrame) {
    Step();
    EXPECT_EQ(cam->offset(), Vector3(0, 4.5f, -6));
    EXPECT_FLOAT_EQ(cam->startingChangePosSpeed, 1.0f);
}

TEST_F(CameraTest, FollowCoversItsFactorOfTheRemainingDistanceEachStep) {
    struct Case {
        float followSpeed;
        float covered; // share of the remaining distance after one step
    };
    // A factor of 2 is expected to cover the distance once and not overshoot, so it acts like 1.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{2.0f, 1.0f}}) {
        SCOPED_TRACE(c.followSpeed);
        Restart();
        cam->followSpeed = c.followSpeed;
        Step(); // measures the offset
        // The lag builds up over the legs. With a factor of 0.5 the rig is 2 behind and covers 1,
        // is then 3 behind and covers 1.5, and is then 3.5 behind and covers 1.75.
        for (int leg = 1; leg <= 3; ++leg) {
            const Vector3 before = rig->position();
            cube->SetPosition(cube->position() + Vector3(0, 0, 2));
            const Vector3 goal = cube->position() + cam->offset();
            Step();
            const Vector3 expected = before + (goal - before) * c.covered;
            EXPECT_LT(SqDist(rig->position(), expected), 1e-10f) << "leg " << leg;
        }
    }
}

TEST_F(CameraTest, LookAtTargetTurnsTheRigTowardsTheCube) {
    cam->lookAtTarget = true;
    // Lets the camera measure its offset while the cube is still at its starting place.
    Step();
    cube->SetPosition(Vector3(3, 0.5f, 4));
    Step();
    // Taken from the rig's place after the step, so the turn has to allow for the follow movement
    // of the same frame.
    const Vector3 towards = glm::normalize(cube->position() - rig->position());
    EXPECT_GT(glm::dot(rig->forward(), towards), 0.99999f);
    EXPECT_NEAR(rig->right().y, 0.0f, 1e-5f); // no roll
}

TEST_F(CameraTest, PoseChangeEndsAfterStepsThatDependOnTheFactor) {
    // "Side" has the opposite quaternion sign to the default pose, so this also checks that the
    // camera still comes to rest on such a goal.
    struct Case {
        float factor;
        int minSteps;
        int maxSteps;
    };
    int lastSteps = 0;
    // The cases must stay in order of falling factor, because each one is also required to take
    // more steps than the one before.
    for (const Case c : {Case{1.0f, 1, 1}, Case{0.5f, 10, 40}, Case{0.25f, 20, 100}}) {
        SCOPED_TRACE(c.factor);
        Restart();
        Step();
        // Guards the test itself: if the scene's quaternions had the same sign, the case described
        // above would no longer be covered.
        ASSERT_LT(glm::dot(lens->rotation(), Pose("Side").rotation()), 0.0f);
        cam->Set_ChangePosSpeed(c.factor);
        cam->Set_ChangeViewState(0);
        const int steps = StepsToRest();
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
        EXPECT_GT(steps, lastSteps);
        lastSteps = steps;
        EXPECT_TRUE(AtPose(Pose("Side")));
        // Both flags are cleared again once the camera rests, so the next change starts without
        // them.
        EXPECT_FALSE(cam->positionInPlace());
        EXPECT_FALSE(cam->rotationInPlace());
    }
}

TEST_F(CameraTest, PoseMovesWithTheRigWhileFollowing) {
    Step();
    cam->Set_ChangeViewState(2);
    cube->SetPosition(Vector3(0, 0.5f, 10));
    Step();
    EXPECT_EQ(cam->camState, CamState::REST);
    EXPECT_TRUE(AtPose(Pose("Far")));
    // The cube at (0, 0.5, 10) plus the offset (0, 4.5, -6) puts the rig at (0, 5, 4), and the far
    // pose lies (-4, 3, 2) from there.
    EXPECT_LT(SqDist(lens->position(), Vector3(-4, 8, 6)), 1e-8f);
}

TEST_F(CameraTest, DefaultStateRestoresTheSceneFactorAndReturns) {
    Step();
    cam->Set_ChangeViewState(2);
    Step();
    ASSERT_TRUE(AtPose(Pose("Far")));
    // Any value other than the scene's 1.0 will do; it shows that Set_DefaultState restores the
    // factor as well as starting the way back.
    cam->Set_ChangePosSpeed(0.3f);
    cam->Set_DefaultState();
    EXPECT_FLOAT_EQ(cam->changePosSpeed, 1.0f);
    EXPECT_EQ(cam->camState, CamState::DEFAULTVIEW);
    Step();
    EXPECT_EQ(cam->camState, CamState::REST);
    EXPECT_TRUE(AtPose(Pose("Default")));

    cam->Set_ChangePosSpeed(0.3f);
    cam->Set_DefaultChangePosSpeed();
    EXPECT_FLOAT_EQ(cam->changePosSpeed, 1.0f);
    cam->Set_ChangeViewState(1);
    // Cancels the change to view 1 before a frame has run, so the lens must still be in the
    // default pose after the step.
    cam->Set_RestState();
    Step();
    EXPECT_TRUE(AtPose(Pose("Default"))); // at rest nothing moves
}

TEST_F(CameraTest, ClearingTheTargetFreezesRigAndPose) {
    // Half speed keeps the change unfinished after two steps, so there is a movement left to
    // freeze.
    cam->changePosSpeed = 0.5f;
    Step();
    cam->Set_ChangeViewState(0);
    Step(2);
    cam->target = nullptr;
    const Vector3 rigAt = rig->position();
    const Vector3 lensAt = lens->position();
    const engine::Quaternion lensRot = lens->rotation();
    cube->SetPosition(Vector3(0, 0.5f, 20));
    Step(10);
    EXPECT_EQ(rig->position(), rigAt);
    EXPECT_EQ(lens->position(), lensAt);
    EXPECT_EQ(lens->rotation(), lensRot);
    // The change is suspended, not ended: the state stays CHANGEVIEW, and setting the target again
    // lets it run to its goal.
    EXPECT_EQ(cam->camState, CamState::CHANGEVIEW);

    cam->target = &cube->gameObject();
    EXPECT_GT(StepsToRest(), 0);
    EXPECT_TRUE(AtPose(Pose("Side")));
    EXPECT_LT(SqDist(rig->position(), cube->position() + cam->offset()), 1e-10f);
}

TEST_F(CameraTest, DestroyedTargetStopsTheFollowing) {
    Step();
    const Vector3 rigAt = rig->position();
    // Unlike the test above, the target field is not cleared here, so the camera has to notice by
    // itself that the object is gone.
    world->Destroy(&cube->gameObject());
    Step(3);
    EXPECT_EQ(rig->position(), rigAt);
}

TEST_F(CameraTest, FlagReachedInAnEarlierChangeEndsTheNextOneEarly) {
    cam->changePosSpeed = 0.5f;
    Step();
    // "Turned" shares the camera's position: the position flag is set in the first step.
    cam->Set_ChangeViewState(1);
    Step();
    // This flag outlives the next Set_ChangeViewState, which does not reset it. The camera rests
    // once both flags are set, so the following change waits for its rotation alone.
    ASSERT_TRUE(cam->positionInPlace());
    ASSERT_FALSE(cam->rotationInPlace());
    // The next goal ends on its rotation alone, short of its position.
    cam->Set_ChangeViewState(2);
    ASSERT_GT(StepsToRest(), 0);
    EXPECT_GT(glm::dot(lens->rotation(), Pose("Far").rotation()), 0.999999f);
    EXPECT_GT(SqDist(lens->position(), Pose("Far").position()), 1e-6f);

    // Started afresh, the same change ends in place.
    cam->Set_DefaultState();
    // Has to follow Set_DefaultState, which puts the starting factor back. At full speed the
    // return ends in one step, and coming to rest clears the flags.
    cam->changePosSpeed = 1.0f;
    Step();
    cam->changePosSpeed = 0.5f;
    cam->Set_ChangeViewState(2);
    ASSERT_GT(StepsToRest(), 0);
    EXPECT_TRUE(AtPose(Pose("Far")));
}

TEST_F(CameraTest, MissingViewPointLeavesThePoseAndWarnsOnce) {
    engine::LogCapture log;
    Step();
    const Vector3 lensAt = lens->position();
    cam->Set_ChangeViewState(7);
    cube->SetPosition(Vector3(0, 0.5f, 3));
    // Five frames pass with the missing view still selected, so a single warning shows that it is
    // not repeated per frame.
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The camera has no view point 7"), 1);
    EXPECT_EQ(cam->camState, CamState::CHANGEVIEW);
    EXPECT_LT(SqDist(lens->position(), lensAt + Vector3(0, 0, 3)), 1e-10f); // carried by the rig only
}

// A screen wider than tall takes the wide poses where the rig has them (the default pose and view
// point 0 here), and the usual ones elsewhere; an upright screen never takes them.
TEST_F(CameraTest, AWideScreenTakesTheWidePosesWhereThereAreAny) {
    struct Case {
        int width, height;
        const char *start, *view0, *view1;
    };
    // The square screen is the boundary: 800 by 800 is not wider than tall and keeps the usual
    // poses. View 1 has no wide pose, so it is "Turned" in all three cases.
    for (const Case c :
         {Case{720, 1280, "Default", "Side", "Turned"}, Case{1280, 720, "WideDefault", "WideSide", "Turned"},
          Case{800, 800, "Default", "Side", "Turned"}}) {
        SCOPED_TRACE(c.width);
        Restart();
        // Set before the first step, in which the camera takes up the default pose for the
        // screen's shape.
        world->application().SetScreenSize(c.width, c.height);
        Step();
        EXPECT_TRUE(AtPose(Pose(c.start))) << "the camera starts in its shape's default pose";
        cam->Set_ChangeViewState(0);
        ASSERT_GT(StepsToRest(), 0);
        EXPECT_TRUE(AtPose(Pose(c.view0)));
        cam->Set_ChangeViewState(1);
        ASSERT_GT(StepsToRest(), 0);
        EXPECT_TRUE(AtPose(Pose(c.view1)));
        cam->Set_DefaultState();
        ASSERT_GT(StepsToRest(), 0);
        EXPECT_TRUE(AtPose(Pose(c.start)));
    }
}

TEST_F(CameraTest, OperationsAreCallableByName) {
    Step();
    // The arguments have to arrive with their type: an int for the view here, a float for the
    // speed below.
    ASSERT_TRUE(cam->CallMethod("Set_ChangeViewState", 2));
    EXPECT_EQ(cam->curViewPoint, 2);
    ASSERT_TRUE(cam->CallMethod("Set_ChangePosSpeed", 0.75f));
    EXPECT_FLOAT_EQ(cam->changePosSpeed, 0.75f);
    ASSERT_TRUE(cam->CallMethod("Set_DefaultChangePosSpeed"));
    EXPECT_FLOAT_EQ(cam->changePosSpeed, 1.0f);
    ASSERT_TRUE(cam->CallMethod("Set_RestState"));
    EXPECT_EQ(cam->camState, CamState::REST);
    ASSERT_TRUE(cam->CallMethod("Set_DefaultState"));
    EXPECT_EQ(cam->camState, CamState::DEFAULTVIEW);
}

} // namespace
