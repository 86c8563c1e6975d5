/*
 * Checks a component that blends a sprite's colour towards newCol in each frame, by a factor of
 * fadeTime times the frame length. That makes fadeTime a rate and not a duration: zero stands
 * still and a larger value fades faster.
 */
#include "engine/graphics/SpriteRenderer.h"
#include "game/GameFixture.h"
#include "game/play/decor/FadeColor.h"

namespace {

class FadeColorTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_decor"));
        sprite = world->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
        fade = world->Find("Sprite")->GetComponent<game::FadeColor>();
    }
    engine::SpriteRenderer* sprite = nullptr;
    game::FadeColor* fade = nullptr;
};

TEST_F(FadeColorTest, ZeroFadeTimeNeverChangesTheColour) {
    Frames(200);
    EXPECT_EQ(sprite->GetColor(), (engine::Color{1, 0.5f, 0.25f, 1}));
}

TEST_F(FadeColorTest, BlendsAllFourChannelsByFadeTimeTimesFrameTime) {
    fade->fadeTime = 2;
    Frames(1, 0.1); // a fifth of the way
    const engine::Color c = sprite->GetColor();
    // The factor is 2 * 0.1 = 0.2, so green goes from 0.5 to 0.5 + 0.2 * 0.5 = 0.6.
    EXPECT_NEAR(c.r, 0.8f, 1e-5f);
    EXPECT_NEAR(c.g, 0.6f, 1e-5f);
    EXPECT_NEAR(c.b, 0.4f, 1e-5f);
    EXPECT_NEAR(c.a, 0.8f, 1e-5f);
    Frames(1, 0.1);
    // The second frame covers a fifth of what is left, 0.8 * 0.8 = 0.64, and not a fifth of the
    // whole way.
    EXPECT_NEAR(sprite->GetColor().r, 0.64f, 1e-5f);
}

TEST_F(FadeColorTest, FactorAboveOneLandsOnTheNewColour) {
    // The factor would be 5. Without a cap at 1, red would overshoot to -4.
    fade->fadeTime = 50;
    Frames(1, 0.1);
    EXPECT_EQ(sprite->GetColor(), (engine::Color{0, 1, 1, 0}));
}

TEST_F(FadeColorTest, DefaultGoalIsTransparentBlack) {
    game::FadeColor fresh;
    EXPECT_EQ(fresh.newCol, (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(fresh.fadeTime, 0.0f);
}

} // namespace
