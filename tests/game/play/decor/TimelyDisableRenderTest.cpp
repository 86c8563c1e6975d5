/*
 * Checks a component that adds up frame time and switches its object off once the sum reaches its
 * limit, 1 s in this scene. FrameOff counts the frames until that happens.
 */
#include "game/GameFixture.h"
#include "game/play/decor/TimelyDisableRender.h"

namespace {

class TimelyDisableRenderTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_decor"));
        blinker = world->Find("Blinker");
    }
    // The frame in which the object switched itself off, or -1.
    int FrameOff(double dt, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1, dt);
            if (!blinker->activeSelf()) return i;
        }
        return -1;
    }
    engine::GameObject* blinker = nullptr;
};

TEST_F(TimelyDisableRenderTest, OffInTheFirstFrameThatReachesItsTime) {
    struct Case {
        double dt;
        int frame;
    };
    // Steps of 0.25 and 0.125 reach 1 s exactly. With 0.3 the third frame gives only 0.9, so the
    // fourth, at 1.2, switches it off.
    for (const Case c : {Case{0.25, 4}, Case{0.125, 8}, Case{0.3, 4}}) {
        SCOPED_TRACE(c.dt);
        TearDown();
        SetUp();
        EXPECT_EQ(FrameOff(c.dt), c.frame);
    }
}

TEST_F(TimelyDisableRenderTest, ReactivatingCountsAgainFromZero) {
    ASSERT_EQ(FrameOff(0.25), 4);
    // These frames pass while the object is off and must not be counted after it comes back.
    Frames(10, 0.25);
    blinker->SetActive(true);
    EXPECT_FLOAT_EQ(blinker->GetComponent<game::TimelyDisableRender>()->time(), 0.0f);
    EXPECT_EQ(FrameOff(0.25), 4);
}

TEST_F(TimelyDisableRenderTest, PausedTimeDoesNotCount) {
    world->time().SetTimeScale(0);
    // Without scaling this would be 50 s, far past the limit.
    Frames(200, 0.25);
    EXPECT_TRUE(blinker->activeSelf());
    world->time().SetTimeScale(1);
    EXPECT_EQ(FrameOff(0.25), 4);
}

} // namespace
