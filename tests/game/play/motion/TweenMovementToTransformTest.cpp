/*
 * Checks how a chasing object steps towards a target that can change, move or be absent. SetUp
 * loads the scene, keeps pointers to the chaser and both goals, and runs one frame, so a test that
 * must set fields before that frame has to build the world itself. Expected positions follow from
 * where the scene places the objects.
 */
#include "game/GameFixture.h"
#include "game/play/motion/TweenMovementToTransform.h"

namespace {

using engine::Vector3;

class TweenMovementToTransformTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_tween"));
        chaser = world->Find("Chaser")->GetComponent<game::TweenMovementToTransform>();
        goalA = &world->Find("GoalA")->transform();
        goalB = &world->Find("GoalB")->transform();
        Frames(1);
    }
    Vector3 At() const { return chaser->transform().position(); }
    static float Dist(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

    game::TweenMovementToTransform* chaser = nullptr;
    engine::Transform* goalA = nullptr;
    engine::Transform* goalB = nullptr;
};

TEST_F(TweenMovementToTransformTest, NewTargetIsChasedAtOnce) {
    chaser->StartMovement();
    Frames(5);
    const Vector3 before = At();
    chaser->target = &goalB->gameObject();
    Frames(1);
    EXPECT_LT(Dist(At(), goalB->position()), Dist(before, goalB->position()));
    EXPECT_EQ(before.x, 0.0f);
    EXPECT_GT(At().x, 0.0f); // turned towards the new target
    // The length moves a tenth of the way to the new target's.
    EXPECT_NEAR(glm::length(At()), glm::length(before) + 0.1f * (5 - glm::length(before)), 1e-4f);
}

TEST_F(TweenMovementToTransformTest, NeverStopFollowsAMovingTarget) {
    struct Case {
        bool neverStop;
        bool follows;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.neverStop);
        // Each case needs a fresh world, because the one before has moved GoalA and left the
        // chaser away from its starting place.
        TearDown();
        SetUp();
        chaser->neverStop = c.neverStop;
        chaser->StartMovement();
        Frames(400);
        EXPECT_LT(glm::dot(At() - goalA->position(), At() - goalA->position()), 1e-10f);
        EXPECT_EQ(chaser->enableMovement(), c.neverStop);
        goalA->SetPosition(Vector3(0, 2, 5));
        Frames(400);
        EXPECT_EQ(Dist(At(), goalA->position()) < 1e-4f, c.follows);
    }
}

TEST_F(TweenMovementToTransformTest, MissingTargetWaits) {
    // StartMovement is called just once here: without a target the chaser holds its place, and the
    // later assignment alone gets it moving on the next frame.
    chaser->target = nullptr;
    chaser->StartMovement();
    Frames(10);
    EXPECT_EQ(At(), Vector3(0, 0, 1));
    chaser->target = &goalB->gameObject();
    Frames(1);
    EXPECT_NE(At(), Vector3(0, 0, 1));
}

TEST_F(TweenMovementToTransformTest, LevelStartWithDelay) {
    // Repeats the setup without its closing Frames(1), since the two start fields must be set
    // before the first frame runs. 14 frames of 1/60 s end at 0.233 s, short of the 0.25 s delay;
    // three more end at 0.283 s, past it.
    TearDown();
    GameTest::SetUp();
    ASSERT_TRUE(Load("motion_tween"));
    chaser = world->Find("Chaser")->GetComponent<game::TweenMovementToTransform>();
    chaser->enableInStart = true;
    chaser->startDelay = 0.25f;
    Frames(14); // 0.233 s
    EXPECT_EQ(At(), Vector3(0, 0, 1));
    Frames(3);
    EXPECT_NE(At(), Vector3(0, 0, 1));
}

} // namespace
