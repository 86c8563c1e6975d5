#include "engine/ui/Text.h"
#include "game/play/PlayFixture.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace {

using State = game::PlayerMovement::State;

class HUDEventListnerTest : public playtest::PlayTest {
protected:
    int Commits() const {
        return dynamic_cast<platform::MemoryPreferencesStore&>(*services->preferences).CommitCount();
    }
};

TEST_F(HUDEventListnerTest, KeysTapLikeTheScreenAndNoInputIgnoresBoth) {
    struct Case {
        engine::Key key;
    };
    for (const Case c :
         {Case{engine::Key::A}, Case{engine::Key::KeypadEnter}, Case{engine::Key::Space}, Case{engine::Key::Return}}) {
        Level("play_run");
        hud()->noInput = true;
        Key(c.key);
        Tap();
        EXPECT_TRUE(hud()->firstTap);
        EXPECT_FALSE(game::PlayerMovement::startMovement);
        hud()->noInput = false;
        Key(c.key);
        EXPECT_TRUE(game::PlayerMovement::startMovement);
        Key(c.key);
        EXPECT_EQ(movement()->state, State::neg_Z);
    }
}

// A key is read with the touches, before the frame's physics step: the cube turns at the same step.
TEST_F(HUDEventListnerTest, KeysAndTouchesTurnTheCubeAtTheSameStep) {
    std::vector<engine::Vector3> after;
    for (const int route : {0, 1, 2}) {
        SCOPED_TRACE(route);
        Restart();
        Level("play_run");
        Tap();
        Step(10);
        if (route == 0)
            world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 640}});
        else
            world->input().QueueKeyDown(route == 1 ? engine::Key::A : engine::Key::KeypadEnter);
        Step();
        after.push_back(position());
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);
    EXPECT_EQ(movement()->state, State::neg_Z);
    EXPECT_EQ(after[0].z, 0.0f) << "an untimed press turns at the frame's time, the end of its step";
}

// Escape and a tap in one frame: the pause comes first and the tap is not applied, neither the
// first tap (the run does not start under the pause menu) nor a turn of the running cube.
TEST_F(HUDEventListnerTest, EscapeAndATapInOneFramePauseWithoutTheTap) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "waiting for the first tap");
        Restart();
        Level("play_run");
        if (running) {
            Tap();
            Step(5);
        }
        const State before = movement()->state;
        world->input().QueueKeyDown(engine::Key::Escape);
        world->input().QueueKeyDown(engine::Key::A);
        world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 640}});
        Step();
        EXPECT_TRUE(Shown("PauseMenu"));
        EXPECT_EQ(game::PlayerMovement::startMovement, running);
        EXPECT_EQ(movement()->state, before) << "no turn";
        EXPECT_FALSE(hud()->gameObject().activeSelf());
        EXPECT_FALSE(music()->isPlaying());
        EXPECT_EQ(world->time().timeScale(), 0.0f);
    }
}

TEST_F(HUDEventListnerTest, AfterThePauseTheNextTapTurnsTheRunningCubeAndTheMusicGoesOn) {
    Level("play_run");
    Tap();
    Step(20);
    Key(engine::Key::Escape);
    ASSERT_TRUE(Shown("PauseMenu"));
    const float paused = music()->time();
    const engine::Vector3 at = position();
    Step(30);
    EXPECT_EQ(position(), at);
    EXPECT_FALSE(music()->isPlaying());
    Key(engine::Key::Escape); // the back key plays on
    Step();
    ASSERT_FALSE(Shown("PauseMenu"));
    EXPECT_TRUE(hud()->gameObject().activeSelf());
    EXPECT_TRUE(music()->isPlaying());
    Tap();
    EXPECT_EQ(movement()->state, State::neg_Z) << "a turn, not a restart";
    EXPECT_GT(music()->time(), paused);
    EXPECT_LT(music()->time(), paused + 0.2f);
}

TEST_F(HUDEventListnerTest, TheProfileIsSavedOnceWhenTheHudStarts) {
    const int before = Commits();
    engine::LogCapture logs;
    Level("play_run");
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "SAVE!"), 1);
    Step(10);
    EXPECT_EQ(Commits(), before + 1);
}

// The general number format: plain digits up to a million, the shortest digits that read back.
TEST_F(HUDEventListnerTest, ScoreTextUsesTheGeneralNumberFormat) {
    Level("play_run");
    const engine::Text* score = world->Find("HUD/Score")->GetComponent<engine::Text>();
    const std::vector<std::pair<float, std::string>> cases = {
        {3, "3"},           {2.5f, "2.5"},        {0.1f, "0.1"},
        {100000, "100000"}, {1000000, "1000000"}, {1234567, "1234567"},
        {-42.5f, "-42.5"},  {0.0001f, "0.0001"},  {0, "0"},
        {1e7f, "1E+07"},    {1.5e-6f, "1.5E-06"}, {123456.7f, "123456.7"}};
    for (const auto& [value, text] : cases) {
        hud()->Set_ScoreText(value);
        EXPECT_EQ(score->text, text);
    }
}

} // namespace

namespace {

struct EarCase {
    const char* name;
    double latency; // the listener hears the device this late
    bool compensation;
    double offset;    // the player's offset, as calibration would set it
    double tapsAfter; // how long after hearing a beat this player taps
    double turnsLate; // where the cube then turns, in seconds of its run past the beat
};

// A player taps when they hear the beat (plus their own delay), the press keeping its moment.
// With the latency compensated and the player's offset applied the cube turns on the beat; a
// player who taps 120 ms after each heard beat has +120 ms. Without compensation the same
// player turns 120 ms late.
TEST_F(HUDEventListnerTest, TapsOnTheHeardBeatTurnOnTheBeatOnceLatencyAndOffsetAreApplied) {
    const std::vector<EarCase> cases = {
        {"latency_compensated", 0.12, true, 0.0, 0.0, 0.0},
        {"latency_not_compensated", 0.12, false, 0.0, 0.0, 0.12},
        {"late_player_with_offset", 0.0, true, 0.12, 0.12, 0.0},
        {"late_player_without_offset", 0.0, true, 0.0, 0.12, 0.12},
        {"early_player_on_a_slow_device", 0.05, true, -0.03, -0.03, 0.0},
    };
    constexpr double kBeat = 0.9, kFrame = 1.0 / 30;
    for (const EarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        audio().SetSimulatedLatency(c.latency);
        audio().SetLatencyCompensation(c.compensation);
        audio().SetPlayerOffset(c.offset);
        Level("play_run");
        Tap();
        const engine::Vector3 start = position();
        EXPECT_NEAR(music()->time(), 0.0f, 1e-6f);
        // The null device moves by the frame time exactly, so the next frame's heard music is known.
        const double tapAt = kBeat + c.tapsAfter;
        while (audio().HeardMusicPosition() + kFrame < tapAt) Frames(1, kFrame);
        world->input().QueueKeyDown(engine::Key::A, audio().HeardMusicPosition() + kFrame - tapAt);
        Frames(1, kFrame);
        world->input().QueueKeyUp(engine::Key::A);
        Frames(3, kFrame);
        ASSERT_EQ(movement()->state, State::neg_Z);
        EXPECT_NEAR(position().x, start.x - movement()->speed * (kBeat + c.turnsLate), 1e-4);
    }
}

} // namespace
