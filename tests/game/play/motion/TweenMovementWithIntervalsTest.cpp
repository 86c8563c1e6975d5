/*
 * Checks an object that travels back and forth between two places with a waiting time before its
 * legs. Legs() turns frame-by-frame samples of the movement flag into a list of start times and
 * stopping places, which the tests compare with the configured waits. One test instead recomputes
 * every observed step with PositionSlerp and compares the bits. Fields are set before the first
 * frame where the component has to see them as it starts.
 */
#include <cstring>
#include <vector>

#include "game/GameFixture.h"
#include "game/play/motion/PositionSlerp.h"
#include "game/play/motion/TweenMovementWithIntervals.h"

namespace {

using engine::Vector3;
using State = game::TweenMovementWithIntervals::State;

constexpr double kFrame = 0.02;

class TweenMovementWithIntervalsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_tween"));
        tween = world->Find("Intervals")->GetComponent<game::TweenMovementWithIntervals>();
    }
    // One stretch of motion as seen from outside. A leg still under way when sampling ends keeps
    // the empty endedNear it was created with.
    struct Leg {
        double startedAt;  // game time of the first frame of motion
        Vector3 endedNear; // where the leg stopped
    };
    // Runs `seconds` of frames and notes each leg.
    std::vector<Leg> Legs(double seconds) {
        std::vector<Leg> legs;
        bool moving = false;
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when a
        // quotient such as 4.0 / 0.02 falls just under 200.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frames(1, kFrame);
            const bool now = tween->enableMovement();
            // The flag is sampled after the frame, so a leg is opened or closed on a change
            // between two samples. The clock then already includes the frame that began the
            // motion.
            if (now && !moving) legs.push_back({world->time().timeAsDouble(), {}});
            if (!now && moving) legs.back().endedNear = tween->transform().position();
            moving = now;
        }
        return legs;
    }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 0.1f; }

    game::TweenMovementWithIntervals* tween = nullptr;
    const Vector3 start{0, 0, 2};
    const Vector3 far{0, 0, 5};
};

TEST_F(TweenMovementWithIntervalsTest, ThreeWaitsThreeLegsThenOff) {
    tween->enableInStart = true;
    const std::vector<Leg> legs = Legs(4.0);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_NEAR(legs[0].startedAt, 0.5, kFrame + 1e-6);
    EXPECT_TRUE(Near(legs[0].endedNear, far));
    EXPECT_TRUE(Near(legs[1].endedNear, start));
    EXPECT_TRUE(Near(legs[2].endedNear, far));
    // Each wait counts from the frame the previous leg ended (a leg here is about 14 frames).
    EXPECT_GT(legs[1].startedAt - legs[0].startedAt, 0.3);
    // The gap between two starts holds the wait plus the previous leg: 0.3 s and about 14 frames
    // of 0.02 s make 0.58 s, under the limit of 0.7 s.
    EXPECT_LT(legs[1].startedAt - legs[0].startedAt, 0.3 + 20 * kFrame);
    EXPECT_GT(legs[2].startedAt - legs[1].startedAt, 0.2);
    EXPECT_LT(legs[2].startedAt - legs[1].startedAt, 0.2 + 20 * kFrame);
    EXPECT_FALSE(tween->enabled());
    const Vector3 rest = tween->transform().position();
    Frames(100, kFrame);
    EXPECT_EQ(tween->transform().position(), rest);
}

TEST_F(TweenMovementWithIntervalsTest, StayedPutThroughTheFirstWait) {
    tween->enableInStart = true;
    // The first wait is 0.5 s: 24 frames stop just short of it, and the two below reach 0.52 s,
    // when the object must have left.
    Frames(24, kFrame); // 0.48 s
    EXPECT_EQ(tween->transform().position(), start);
    EXPECT_TRUE(tween->runTime());
    Frames(2, kFrame);
    EXPECT_GT(tween->transform().position().z, start.z);
}

TEST_F(TweenMovementWithIntervalsTest, TriggerStartGoesAtOnceThenUsesTheLaterWaits) {
    tween->intervals = {5.0f, 0.3f};
    // This frame comes before the call, so the first moving frame is the second one, at 0.04 s.
    // The next leg follows after about 0.28 s of travel and the 0.3 s wait, near 0.62 s, hence the
    // limit of 1.0 below.
    Frames(1, kFrame);
    ASSERT_TRUE(tween->CallMethod("StartMovement"));
    const std::vector<Leg> legs = Legs(3.0);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_NEAR(legs[0].startedAt, 2 * kFrame, 1e-6);
    EXPECT_TRUE(Near(legs[0].endedNear, far));
    EXPECT_TRUE(Near(legs[1].endedNear, start));
    EXPECT_LT(legs[1].startedAt, 1.0); // the 5-second wait was never used
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenMovementWithIntervalsTest, InfiniteLoopWaitsBeforeEveryLeg) {
    tween->enableInStart = true;
    tween->state = State::INFINITELOOP;
    tween->infiniteInterval = 1;
    const std::vector<Leg> legs = Legs(6.5);
    ASSERT_EQ(legs.size(), 5u);
    EXPECT_NEAR(legs[0].startedAt, 1.0, kFrame + 1e-6);
    // The last leg is left out because it may still be running and then has no end position. A
    // cycle takes about 1.28 s, so the fifth leg starts near 6.12 s of the 6.5 s.
    for (size_t i = 0; i + 1 < legs.size(); ++i) {
        EXPECT_TRUE(Near(legs[i].endedNear, i % 2 == 0 ? far : start)) << "leg " << i;
        EXPECT_GT(legs[i + 1].startedAt - legs[i].startedAt, 1.0);
    }
    EXPECT_TRUE(tween->enabled());
}

// An endless loop soon travels the same steps again and reads them back; every step is still the
// one worked out from where the object stands, also after it was pushed off its path.
TEST_F(TweenMovementWithIntervalsTest, EndlessLoopStepsAreTheWorkedOutOnes) {
    tween->enableInStart = true;
    tween->state = State::INFINITELOOP;
    tween->infiniteInterval = 0;
    tween->targetPos = {0, 1.2f, 0}; // off the line through the origin: the path bends
    const float factor = game::FrameFactor(tween->speed, kFrame);
    int moved = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Position and goal are both taken before the frame, since the expected step has to be
            // worked out from the values the frame began with.
            const Vector3 from = tween->transform().position();
            const Vector3 goal = tween->targetPos;
            Frames(1, kFrame);
            const Vector3 now = tween->transform().position();
            // Frames in which the object stands still have no step to compare; the count of moved
            // frames shows that enough were compared.
            if (now == from) continue;
            ++moved;
            const Vector3 expected = game::PositionSlerp(from, goal, factor);
            // Compares bits, not values: a read-back step must be identical, and == would accept 0
            // and -0 as equal. A failed ASSERT leaves only this lambda, so the calling test goes
            // on.
            ASSERT_EQ(std::memcmp(&now, &expected, sizeof now), 0) << "frame " << i << " of " << frames;
        }
    };
    Frames(1, kFrame); // the setup turns the offset into the goal
    run(600);
    EXPECT_GT(moved, 500);
    const int64_t readBack = tween->path().stepsReadBack();
    EXPECT_GT(readBack, 300) << "the loop's steps are read back";
    engine::Transform& t = tween->transform();
    for (int push = 0; push < 3; ++push) {
        // These three frames are not compared; they shift the push to a different point of the
        // loop each time round.
        Frames(3, kFrame);
        t.SetPosition(t.position() + Vector3(0, 0.001f, 0)); // off the kept path, mid-leg
        run(200);
    }
    EXPECT_GT(tween->path().stepsReadBack(), readBack) << "back on a kept path";
}

TEST_F(TweenMovementWithIntervalsTest, NoWaitingTimesNoLegs) {
    // The list must be emptied before the first frame. With no waits to run through, the component
    // does not even begin its timing, despite enableInStart.
    tween->enableInStart = true;
    tween->intervals.clear();
    Frames(100, kFrame);
    EXPECT_EQ(tween->transform().position(), start);
    EXPECT_FALSE(tween->runTime());
}

} // namespace
