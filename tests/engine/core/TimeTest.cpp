#include "engine/EngineFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/TestClips.h"

using namespace enginetest;

namespace {

struct StepCase {
    const char* name;
    double frameTime;
    float timeScale;
    int frames;
    std::vector<int> stepsPerFrame; // the first frames' counts
    int totalSteps;
};

class FixedStepTable : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTable, PhysicsStepsPerFrame) {
    const StepCase& c = GetParam();
    auto* rec = world->CreateGameObject("R")->AddComponent<Recorder>();
    world->time().SetTimeScale(c.timeScale);
    std::vector<int> perFrame;
    for (int i = 0; i < c.frames; ++i) {
        const int before = rec->fixedUpdates;
        world->Frame(c.frameTime);
        perFrame.push_back(rec->fixedUpdates - before);
    }
    perFrame.resize(c.stepsPerFrame.size());
    EXPECT_EQ(perFrame, c.stepsPerFrame);
    EXPECT_EQ(rec->fixedUpdates, c.totalSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTable,
                         ::testing::Values(StepCase{"exact", 0.02, 1, 10, {1, 1, 1}, 10},
                                           StepCase{"sixty", 1.0 / 60, 1, 60, {0, 1, 1, 1, 1, 1, 0}, 50},
                                           StepCase{"thirty", 1.0 / 30, 1, 30, {1, 2, 2, 1, 2}, 50},
                                           StepCase{"slow", 0.05, 1, 4, {2, 3, 2, 3}, 10},
                                           StepCase{"stall_capped", 1.0, 1, 2, {16, 17}, 33},
                                           StepCase{"zero_frames", 0.0, 1, 5, {0, 0}, 0},
                                           StepCase{"paused", 1.0 / 60, 0, 30, {0, 0, 0}, 0},
                                           StepCase{"half_speed", 0.02, 0.5f, 10, {0, 1, 0, 1}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(EngineTest, ClockScalesAndStandsStillWhilePaused) {
    world->time().SetTimeScale(0.5f);
    Frames(10, 0.1);
    EXPECT_NEAR(world->time().time(), 0.5, 1e-6);
    EXPECT_NEAR(world->time().deltaTime(), 0.05, 1e-6);
    world->time().SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_NEAR(world->time().time(), 0.5, 1e-6);
    EXPECT_NEAR(world->time().unscaledTime(), 2.0, 1e-6);
    EXPECT_FLOAT_EQ(world->time().deltaTime(), 0);
}

// While music plays the game clock runs on it: a half-second hitch moves the game (and owes the
// physics steps) by the half second the music went on, where without music it is capped.
TEST_F(EngineTest, WhileMusicPlaysTheGameClockRunsOnItThroughAHitch) {
    engine::AudioDevice& audio = world->audio();
    const engine::AudioClipId clip = audio.LoadClip(testclips::WriteWav("clock.wav", 10.0, 1000));
    ASSERT_NE(clip, 0u);
    Frames(1, 0.5);
    EXPECT_NEAR(world->time().time(), engine::Time::kMaximumDeltaTime, 1e-6) << "no music: capped";
    audio.PlayMusic(clip, 0.0, false);
    const double before = world->time().timeAsDouble();
    const double fixedBefore = world->time().fixedTimeAsDouble();
    Frames(1, 0.5);
    EXPECT_NEAR(world->time().timeAsDouble() - before, 0.5, 1e-9);
    EXPECT_NEAR(world->time().timeAsDouble() - audio.MusicPosition(), before, 1e-9);
    EXPECT_NEAR(world->time().fixedTimeAsDouble() - fixedBefore, 0.5, 0.02 + 1e-6) << "the steps caught up";
}

// A press 30 ms into a frame of 60 ms at half speed happened 15 ms of game time before its
// end; a press older than the frame is placed at its start.
TEST_F(EngineTest, GameTimeAgoPlacesAPressAlongItsFrame) {
    Frames(10, 0.02);
    world->time().SetTimeScale(0.5f);
    Frames(1, 0.06);
    const double now = world->time().timeAsDouble();
    EXPECT_NEAR(world->time().GameTimeAgo(0.03), now - 0.015, 1e-9);
    EXPECT_NEAR(world->time().GameTimeAgo(1.0), now - 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(world->time().GameTimeAgo(0.0), now);
}
