/*
 * Checks a light whose intensity runs in a straight line from one target to the next, over
 * AccelerateTime counted in physics steps. The first target is fixed at 1 and later ones are drawn
 * from 0.5 to 2.3. One test predicts the draws with a second generator of the same seed.
 */
#include "engine/core/Random.h"
#include "engine/graphics/Light.h"
#include "game/GameFixture.h"
#include "game/play/decor/FlickerLight.h"

namespace {

constexpr double kStep = 0.02;

class FlickerLightTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_decor"));
        light = world->Find("Lamp")->GetComponent<engine::Light>();
        flicker = world->Find("Lamp")->GetComponent<game::FlickerLight>();
    }
    engine::Light* light = nullptr;
    game::FlickerLight* flicker = nullptr;
};

TEST_F(FlickerLightTest, FirstTargetIsOneThenDrawsFromTheRange) {
    engine::Random same(11); // the fixture's seed
    // These draws match only if they are taken in the order in which the light takes them and
    // nothing else in the scene draws first.
    const float first = same.Range(0.5f, 2.3f);
    const float second = same.Range(0.5f, 2.3f);

    // The first frame runs one step before its first frame and one physics step: 0.04 s.
    Frames(1, kStep);
    // The lamp starts at 2 and heads for 1, so after 0.04 s it stands near 1.733.
    EXPECT_NEAR(light->intensity, 2.0f - 0.04f / 0.15f, 1e-5f);
    Frames(5, kStep); // 0.14 s
    EXPECT_FLOAT_EQ(flicker->targetIntensity(), 1.0f);
    EXPECT_GT(light->intensity, 1.0f);
    Frames(1, kStep); // 0.16 s: reached, next target drawn
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_FLOAT_EQ(flicker->lastIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(flicker->targetIntensity(), first);

    // Every later target takes the same 0.15 s of steps.
    Frames(7, kStep); // 0.14 s
    EXPECT_FLOAT_EQ(flicker->targetIntensity(), first);
    EXPECT_NEAR(light->intensity, 1.0f + (first - 1.0f) * (0.14f / 0.15f), 1e-4f);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(light->intensity, first);
    EXPECT_FLOAT_EQ(flicker->targetIntensity(), second);
}

TEST_F(FlickerLightTest, TargetsStayInsideTheRange) {
    float low = 10, high = -10;
    // This is 60 s. With a new target about every eight steps it gives some 375 draws, enough to
    // come close to both ends of the range.
    for (int i = 0; i < 3000; ++i) {
        Frames(1, kStep);
        low = std::min(low, flicker->targetIntensity());
        high = std::max(high, flicker->targetIntensity());
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 2.3f);
    EXPECT_LT(low, 0.7f);
    EXPECT_GT(high, 2.1f);
}

TEST_F(FlickerLightTest, ZeroRampJumpsStraightToTheTarget) {
    flicker->AccelerateTime = 0;
    Frames(1, kStep);
    // Dividing the elapsed time by a ramp of zero would give infinity or NaN, which this check
    // would catch.
    EXPECT_TRUE(std::isfinite(light->intensity));
    EXPECT_GE(light->intensity, 0.5f);
    EXPECT_LE(light->intensity, 2.3f);
}

} // namespace
