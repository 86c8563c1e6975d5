/*
 * Measures how long four moving-object components take to set off after a delayed start is called
 * by method name. One helper times the first change of position, and a table of scene objects lets
 * the same checks run on each component in a fresh world. The random case predicts its delay with
 * a second generator on the same seed.
 */
#include <string>

#include "engine/core/Random.h"
#include "game/GameFixture.h"

namespace {

// How each moving-object component is set off by the tween triggers.
class TweenStartDelayTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_tween"));
    }
    // Seconds from the call until the object first moves (frames of 1/60 s).
    double SecondsUntilMoving(const std::string& object, const std::string& type, const std::string& method) {
        // Returns -1 if the object, component or method is missing, or nothing moves within 600
        // frames (10 s). That value fails the lower bounds in the tests, as no delay there is
        // negative.
        engine::GameObject* g = world->Find(object);
        engine::Component* c = g ? g->GetComponent(type) : nullptr;
        if (!c) return -1;
        // Lets one frame pass before the starting position and the time of the call are noted.
        Frames(1);
        const engine::Vector3 before = g->transform().position();
        const double calledAt = world->time().timeAsDouble();
        if (!c->CallMethod(method)) return -1;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            if (g->transform().position() != before) return world->time().timeAsDouble() - calledAt;
        }
        return -1;
    }
};

struct Member {
    const char* object;
    const char* type;
};
constexpr Member kMembers[] = {{"Straight", "TweenMovement"},
                               {"World", "TweenMovementInspectorButton"},
                               {"Intervals", "TweenMovementWithIntervals"},
                               {"Chaser", "TweenMovementToTransform"}};
constexpr double kFrame = 1.0 / 60;

TEST_F(TweenStartDelayTest, RandomDelayIsDrawnFromTheRange) {
    // Only the first draw is predicted, so each component gets its own Restart below; otherwise a
    // later one would receive a later number.
    engine::Random same(11); // the fixture's seed
    const double delay = same.Range(0.0f, 1.0f);
    ASSERT_GE(delay, 0.0);
    ASSERT_LE(delay, 1.0);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.type);
        Restart();
        const double took = SecondsUntilMoving(m.object, m.type, "StartMovementwithRandromDelay");
        EXPECT_GE(took, delay);
        // Motion shows at the first frames after the delay ends, so two frames are allowed: a
        // delay of 0.5 s may be measured as up to about 0.533 s.
        EXPECT_LE(took, delay + 2 * kFrame + 1e-6);
    }
}

TEST_F(TweenStartDelayTest, FixedDelayWaitsItsSeconds) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.type);
        Restart();
        const double took = SecondsUntilMoving(m.object, m.type, "StartMovementwithFixedDelay");
        EXPECT_GE(took, 1.0 - 1e-6); // the default
        EXPECT_LE(took, 1.0 + 2 * kFrame + 1e-6);
    }
}

TEST_F(TweenStartDelayTest, NothingMovesBeforeItIsStarted) {
    // 120 frames are 2 s, twice the default fixed delay, so a start made without a call would
    // show.
    Frames(120);
    EXPECT_EQ(world->Find("Straight")->transform().position(), engine::Vector3(0, 0, 2));
    EXPECT_EQ(world->Find("World")->transform().position(), engine::Vector3(0, 1, 1));
    EXPECT_EQ(world->Find("Intervals")->transform().position(), engine::Vector3(0, 0, 2));
    EXPECT_EQ(world->Find("Chaser")->transform().position(), engine::Vector3(0, 0, 1));
}

} // namespace
