/*
 * Checks two tween components that cover a fixed share of the remaining way per frame, towards a
 * goal given as an offset or as a world position. A motion ends at its goal or, in a loop, after a
 * set number of legs. Many tests run one frame so that the tween works out its goal, then call
 * StartMovement and run frames until enableMovement turns false. Others set enableInStart before
 * the first frame, so that the motion begins by itself.
 */
#include <cmath>

#include "game/GameFixture.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/motion/TweenMovementInspectorButton.h"

namespace {

using engine::Vector3;

class TweenMovementTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_tween"));
    }
    // Gives nullptr when the object or the component is missing.
    template <class T>
    T* On(const char* name) {
        engine::GameObject* g = world->Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Limits compared with this are squared: 0.01 stands for a distance of 0.1, and 1e-10 for
    // 1e-5.
    static float SqDist(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b); }
};

TEST_F(TweenMovementTest, EachFrameCoversItsFactorOfTheRemainingLength) {
    auto* tween = On<game::TweenMovement>("Straight");
    Frames(1);
    EXPECT_EQ(tween->finalTargetPos(), Vector3(0, 0, 6)); // the scene's offset from the start
    tween->StartMovement();
    float z = 2;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // From 2 towards 6 the first frame adds 0.05 * 4 and gives 2.2. The second adds 0.05 * 3.8
        // and gives 2.39.
        z += 0.05f * (6 - z);
        EXPECT_NEAR(tween->transform().position().z, z, 1e-5f) << "frame " << i;
    }
}

TEST_F(TweenMovementTest, PathBendsAroundTheWorldOrigin) {
    auto* tween = On<game::TweenMovement>("Bent");
    Frames(1);
    tween->StartMovement();
    // Each frame leaves 95 percent of the angle, so 90 becomes 85.5, while the distance from the
    // origin stays 4. A straight path would cut the corner and come closer to the origin.
    float angle = 90; // between (4, 0, 0) and the goal (0, 0, 4)
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        angle *= 0.95f;
        const Vector3 p = tween->transform().position();
        EXPECT_NEAR(glm::length(p), 4.0f, 1e-4f);
        EXPECT_NEAR(glm::degrees(std::atan2(p.x, p.z)), angle, 1e-3f);
    }
}

// The factor is the share of the way covered in a frame of 1/60 s: at 30 frames a second the
// tween takes half the frames, so it arrives at the same time as at 60.
TEST_F(TweenMovementTest, ArrivesAtTheSameTimeAtEitherFrameRate) {
    int framesAt[2] = {};
    const double rates[2] = {1.0 / 30, 1.0 / 60};
    for (int r = 0; r < 2; ++r) {
        Restart();
        auto* tween = On<game::TweenMovement>("Straight");
        Frames(1, rates[r]);
        tween->StartMovement();
        bool stillMovingInside = false;
        // The cap on frames keeps a tween that never arrives from hanging the test.
        while (tween->enableMovement() && framesAt[r] < 2000) {
            Frames(1, rates[r]);
            ++framesAt[r];
            const float d2 = SqDist(tween->transform().position(), Vector3(0, 0, 6));
            // This notes a frame in which the object is closer than 0.1 but not yet within 1e-5
            // and the tween is still running.
            if (d2 < 0.01f && d2 > 1e-10f && tween->enableMovement()) stillMovingInside = true;
        }
        // Only the equality tolerance ends a REACHPOINT motion, not the 0.1 of the loops.
        EXPECT_TRUE(stillMovingInside);
        EXPECT_LT(SqDist(tween->transform().position(), Vector3(0, 0, 6)), 1e-10f);
    }
    // The end of a motion is only seen at a frame, so the two times may differ by one of the
    // longer frames.
    EXPECT_NEAR(framesAt[0] * rates[0], framesAt[1] * rates[1], rates[0] + 1e-9);
    EXPECT_LT(framesAt[1], 2000);
}

TEST_F(TweenMovementTest, LoopCycleCountsLegs) {
    struct Case {
        int cycle;
        Vector3 end;
        bool visitsFarEnd;
    };
    const Vector3 start(0, 1, 2), far(0, 1, 5);
    // A cycle of 0 still runs one leg, just like 1. Even counts such as 2 end back at the start,
    // and 3 ends at the far point again.
    for (const Case c : {Case{0, far, true}, Case{1, far, true}, Case{2, start, true}, Case{3, far, true}}) {
        SCOPED_TRACE(c.cycle);
        Restart();
        auto* tween = On<game::TweenMovement>("Loop");
        tween->cycle = c.cycle;
        tween->enableInStart = true;
        bool visited = false;
        int frames = 0;
        // The motion needs to have begun before the loop below, which would otherwise stop at once
        // on enableMovement.
        Frames(2);
        while (tween->enableMovement() && frames < 1000) {
            Frames(1);
            ++frames;
            if (glm::length(tween->transform().position() - far) < 0.1f) visited = true;
        }
        EXPECT_FALSE(tween->enableMovement());
        EXPECT_EQ(visited, c.visitsFarEnd);
        EXPECT_LT(glm::length(tween->transform().position() - c.end), 0.1f);
        EXPECT_EQ(tween->curcycle(), c.cycle);
        const Vector3 rest = tween->transform().position();
        // Half a second more shows that a finished loop does not set off again.
        Frames(30);
        EXPECT_EQ(tween->transform().position(), rest);
    }
}

TEST_F(TweenMovementTest, StartDelayHoldsTheLevelStartMotion) {
    auto* tween = On<game::TweenMovement>("Straight");
    tween->enableInStart = true;
    tween->startDelay = 0.5f;
    Frames(29); // 0.483 s
    EXPECT_EQ(tween->transform().position(), Vector3(0, 0, 2));
    // In all 32 frames have now run, about 0.533 s, which is past the delay of 0.5 s.
    Frames(3);
    EXPECT_GT(tween->transform().position().z, 2.0f);
}

TEST_F(TweenMovementTest, SwitchedOffAxisKeepsTheStartCoordinate) {
    auto* tween = On<game::TweenMovementInspectorButton>("World");
    tween->enableInStart = true;
    Frames(1);
    EXPECT_EQ(tween->finalTargetPos(), Vector3(3, 1, 2)); // world goal, height taken from the start
    Frames(300);
    EXPECT_FALSE(tween->enableMovement());
    EXPECT_LT(SqDist(tween->transform().position(), Vector3(3, 1, 2)), 1e-10f);
}

TEST_F(TweenMovementTest, InspectorLoopGoesThereAndBack) {
    auto* tween = On<game::TweenMovementInspectorButton>("World");
    tween->state = game::TweenMovementInspectorButton::State::LOOP;
    // Two legs take it to (0, 1, 4) and back to its start at (0, 1, 1).
    tween->cycle = 2;
    // The scene has this axis switched off, so the goal's height would otherwise come from the
    // start and not from targetPos.
    tween->setY = true;
    tween->targetPos = Vector3(0, 1, 4);
    Frames(1);
    tween->StartMovement();
    Frames(300);
    EXPECT_FALSE(tween->enableMovement());
    EXPECT_LT(glm::length(tween->transform().position() - Vector3(0, 1, 1)), 0.1f);
}

TEST_F(TweenMovementTest, CurrentPositionBecomesTheGoalOnSwitchedOnAxes) {
    auto* tween = On<game::TweenMovementInspectorButton>("World");
    tween->setX = false;
    tween->setY = true;
    tween->transform().SetPosition(Vector3(9, 8, 7));
    ASSERT_TRUE(tween->CallMethod("SetCurPosAsTargetPosition"));
    // With x switched off the old goal's 3 stays, while y and z take the object's present 8 and 7.
    EXPECT_EQ(tween->targetPos, Vector3(3, 8, 7));
}

} // namespace
