#include "engine/graphics/Light.h"
#include "game/play/PlayFixture.h"
#include "game/play/camera/camera.h"

namespace {

using engine::Vector3;
using State = game::PlayerMovement::State;

class GameplayScriptTest : public playtest::PlayTest {
protected:
    // Steps until the progress changes; the number of steps taken.
    int StepsToNextPercent() {
        // Gives up after 1000 steps and returns that number, so a clock that stands still fails
        // the comparison instead of hanging the test.
        const int from = run()->currentProgress;
        int steps = 0;
        while (run()->currentProgress == from && steps < 1000) {
            Step();
            ++steps;
        }
        return steps;
    }
};

TEST_F(GameplayScriptTest, OnePercentTakesWholeStepsWithNoCarryOver) {
    struct Case {
        float rate;
        int steps; // per percent
    };
    // 1.14 s is still a hair above zero after 57 steps of 0.02 s in single precision.
    for (const Case c : {Case{1.14f, 58}, Case{0.04f, 2}, Case{0.05f, 3}}) {
        SCOPED_TRACE(c.rate);
        // Load is used here instead of Level because the rate must be changed before the first
        // step starts the level.
        ASSERT_TRUE(Load("play_run"));
        run()->onePercentRate = c.rate; // before the level start loads the clock
        Step();
        Tap();
        const int first = StepsToNextPercent();
        EXPECT_EQ(first, c.steps - 1) << "the tap frame already ran one step";
        // With 0.05 the clock runs 0.03, 0.01, -0.01 and so needs three steps. If the 0.01
        // overshoot were carried over, the next percent would begin at 0.04 and take only two,
        // which these repeats would catch.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(StepsToNextPercent(), c.steps);
        EXPECT_FLOAT_EQ(run()->clockTime(), c.rate) << "reloaded, the overshoot dropped";
    }
}

TEST_F(GameplayScriptTest, TheClockCanReachOneHundredAndOneButNoFurther) {
    Level("play_run");
    run()->onePercentRate = 0.02f; // one percent per step, for a short run
    Tap();
    // 120 steps at about one percent each would run well past 101 if the count were not stopped.
    Step(120);
    EXPECT_EQ(run()->currentProgress, 101);
}

TEST_F(GameplayScriptTest, CheckpointsAtFiftyAndSeventyFivePercentStorePositionSideAndMusicTime) {
    Level("play_run");
    Tap();
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 50; }));
    EXPECT_EQ(run()->checkpointLevel, 1);
    // Saved in the step that reached 50, before the cube and the camera made theirs.
    const float oneStep = 4.0f * 0.02f + 1e-4f;
    EXPECT_LT(glm::length(run()->checkpointPlayerPosition - position()), oneStep);
    EXPECT_LT(glm::length(run()->checkpointCamPosition - run()->camScript->transform().position()), oneStep);
    EXPECT_TRUE(run()->checkpointPlayerMoveSide);
    const float at50 = music()->time();
    // Two seconds for 50 percent is 0.04 s, or two steps, per percent; the 25 percent up to the
    // next checkpoint add about one second more.
    EXPECT_NEAR(at50, 2.0f, 0.05f);

    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 74; }));
    Tap(); // onto the Z leg just before 75 percent
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 75; }));
    EXPECT_EQ(run()->checkpointLevel, 2);
    EXPECT_LT(glm::length(run()->checkpointPlayerPosition - position()), oneStep);
    EXPECT_FALSE(run()->checkpointPlayerMoveSide);
    EXPECT_GT(music()->time(), at50 + 0.9f);
}

TEST_F(GameplayScriptTest, AReviveRestoresTheCheckpointAndTheMusicResumesAtItsTime) {
    Level("play_run");
    Tap();
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 76; }));
    const Vector3 saved = run()->checkpointPlayerPosition;
    const Vector3 savedCam = run()->checkpointCamPosition;
    // Progress stands at 76 here, one percent past the checkpoint, so the music time stored at 75
    // is worked out backwards.
    const float savedMusic = music()->time() - 0.04f;             // two steps ago
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 500)); // off the end of the track
    // Both counts are noted after the death, because the revive brings the pickups back but must
    // leave what was collected as it is.
    const int cubes = prefs()->totalCubes;
    const int diamonds = run()->curLevelDiamondsAchieved;
    StepSeconds(2.5);
    ASSERT_TRUE(Shown("LevelFail"));
    // Kept only to compare addresses with the new environment; it must not be dereferenced once
    // the revive has replaced the level.
    const engine::GameObject* oldEnvironment = run()->curEnvironment.Get();

    run()->RevivePlayer();
    // Cube and camera are back as soon as the call returns; the fail screen and the other state
    // are checked after one more step.
    EXPECT_EQ(position(), saved);
    EXPECT_EQ(run()->camScript->transform().position(), savedCam);
    Step();
    EXPECT_FALSE(Shown("LevelFail")) << "the revive finds the fail screen and removes it";
    EXPECT_FALSE(game::GameManager::doNotShowPopup);
    EXPECT_TRUE(body()->isKinematic());
    // A level starts with four lives, so one revive leaves three.
    EXPECT_EQ(run()->livesAvailable, 3);
    EXPECT_TRUE(hud()->gameObject().activeSelf());
    EXPECT_TRUE(hud()->firstTap);
    EXPECT_EQ(run()->currentProgress, 75) << "the progress of the checkpoint the run goes back to";
    EXPECT_EQ(run()->checkpointLevel, 2);
    EXPECT_EQ(position(), saved);
    EXPECT_EQ(run()->camScript->target.Get(), player());
    EXPECT_FALSE(handler()->died);
    EXPECT_EQ(handler()->totalCollisions, 0);
    EXPECT_FALSE(game::PlayerMovement::startMovement);
    EXPECT_EQ(movement()->state, State::neg_X);
    EXPECT_NE(run()->curEnvironment.Get(), oldEnvironment) << "the level is re-created";
    EXPECT_NE(run()->curEnvironment->transform().Find("Gold1"), nullptr) << "with its pickups back";
    EXPECT_EQ(run()->curLevelDiamondsAchieved, diamonds);
    EXPECT_EQ(prefs()->totalCubes, cubes);
    EXPECT_EQ(world->time().timeScale(), 1.0f);

    // Without a tap the cube must stay put, and the music is checked as playing only after the key
    // below.
    Step(10);
    EXPECT_EQ(position(), saved) << "waits for a first tap";
    Key(engine::Key::A);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_NEAR(music()->time(), savedMusic, 0.05f);
    EXPECT_TRUE(run()->startTimer);
    // The run passes from 75 to 76 again, which must not overwrite the stored position with one
    // further along the track.
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 76; }));
    EXPECT_EQ(run()->checkpointLevel, 2);
    EXPECT_EQ(run()->checkpointPlayerPosition, saved) << "75 is not saved again, further along the track";
}

// A death between the checkpoints goes back to the one at 50 percent, and the run saves the one at
// 75 again when it gets there.
TEST_F(GameplayScriptTest, AReviveFromTheFirstCheckpointGoesOnFromFiftyPercent) {
    Level("play_run");
    Tap();
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 60; }));
    Tap(); // onto the Z leg: off the 2-unit-wide track soon after
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 500));
    ASSERT_LT(run()->currentProgress, 75);
    ASSERT_EQ(run()->checkpointLevel, 1);
    const Vector3 saved = run()->checkpointPlayerPosition;
    StepSeconds(2.5);

    run()->RevivePlayer();
    Step();
    EXPECT_EQ(run()->currentProgress, 50);
    EXPECT_EQ(position(), saved);
    // Died on the Z leg, back on the X leg: the character faces along X before the next tap.
    EXPECT_NEAR(glm::dot(world->Find("Player/Holder")->transform().rotation(), engine::EulerDegrees({0, 0, 0})), 1.0f,
                1e-5f);
    Key(engine::Key::A);
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 75; }));
    EXPECT_EQ(run()->checkpointLevel, 2);
}

// A checkpoint taken on the Z leg puts the cube back on that leg, running along -Z again.
TEST_F(GameplayScriptTest, AReviveFromACheckpointOnTheZLegRunsOnThatLeg) {
    Level("play_run");
    Tap();
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 74; }));
    Tap(); // onto the Z leg: off the 2-unit-wide track soon after
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress == 75; }));
    ASSERT_FALSE(run()->checkpointPlayerMoveSide);
    const Vector3 saved = run()->checkpointPlayerPosition;
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 500));
    StepSeconds(2.5);

    run()->RevivePlayer();
    Step();
    EXPECT_EQ(position(), saved);
    EXPECT_EQ(movement()->state, State::neg_Z);
    // State and direction flag must both match the leg, since the next steps are expected to run
    // along -Z with x unchanged.
    EXPECT_FALSE(movement()->isforward);
    Key(engine::Key::A);
    Step(5);
    // Five steps of 0.08 cover 0.4 units, so 0.3 leaves room while still requiring nearly every
    // step to move the cube.
    EXPECT_LT(position().z, saved.z - 0.3f) << "along -Z";
    EXPECT_FLOAT_EQ(position().x, saved.x);
}

TEST_F(GameplayScriptTest, GraphicQualitySetsTheShadowsOfTheLightAndTheAntiAliasing) {
    struct Case {
        int quality;
        engine::LightShadows shadows;
        engine::ShadowQuality resolution;
        int samples;
    };
    using S = engine::LightShadows;
    using R = engine::ShadowQuality;
    // 7 leaves the scene's light and the samples of the level before.
    for (const Case c : {Case{3, S::Soft, R::VeryHigh, 4}, Case{0, S::None, R::Low, 0}, Case{1, S::Hard, R::Medium, 2},
                         Case{7, S::Soft, R::Medium, 2}, Case{2, S::Hard, R::High, 4}}) {
        SCOPED_TRACE(c.quality);
        prefs()->graphicQuality = c.quality;
        Level("play_run");
        const engine::Light* light = run()->dirLight.Get();
        EXPECT_EQ(light->shadows, c.shadows);
        EXPECT_EQ(light->shadowResolution, c.resolution);
        EXPECT_EQ(world->quality().antiAliasing, c.samples);
    }
}

TEST_F(GameplayScriptTest, LevelStartRegistersTheRunAndResetsTheSharedFlags) {
    // The shared flag and the time scale outlive a scene, so they are first given wrong values
    // that the level start has to correct.
    game::GameManager::doNotShowPopup = true;
    world->time().SetTimeScale(0.5f);
    // The practice scene comes first so that islevelScene is seen as false before the run level
    // turns it true.
    ASSERT_TRUE(Load("play_practice"));
    EXPECT_FALSE(game::GameManager::islevelScene);
    EXPECT_FALSE(game::GameManager::doNotShowPopup);
    EXPECT_EQ(world->time().timeScale(), 1.0f);
    Level("play_run");
    EXPECT_TRUE(game::GameManager::islevelScene);
    EXPECT_TRUE(player()->activeSelf());
    EXPECT_TRUE(run()->curEnvironment->activeSelf());
    EXPECT_EQ(run()->livesAvailable, 4);
    EXPECT_EQ(run()->currentProgress, 0);
}

} // namespace
