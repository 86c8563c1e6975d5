#include <cstdlib>
#include <regex>

#include "engine/core/Log.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/timing/TimingRun.h"
#include "game/timing/TurnTiming.h"

namespace {

using timingtest::TimingRunTest;

// The milliseconds in a "Turned 60 ms late" line.
int Millis(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("([0-9]+) ms")) ? std::atoi(m[1].str().c_str()) : -1;
}

TEST_F(TimingRunTest, ADeathAfterAnOffTurnSaysHowFarOffTheTurnWas) {
    struct Case {
        const char* name;
        std::vector<std::optional<double>> taps; // turns at 1, 2, 3.4 and 4.4 s
        const char* words;                       // the line without its number
        int ms;                                  // -1: no number
    };
    const Case cases[] = {
        {"second turn 60 ms late", {1.0, 2.06}, "Turned  ms late", 60},
        {"second turn 60 ms early", {1.0, 1.94}, "Turned  ms early", 60},
        {"third turn 100 ms late", {1.0, 2.0, 3.5}, "Turned  ms late", 100},
        {"second turn left out", {1.0, std::nullopt}, "Missed the turn", -1},
        {"first turn left out", {std::nullopt}, "Missed the turn", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterLevel();
        Play(c.taps);
        ASSERT_TRUE(WaitFor("LevelFail"));
        const std::optional<std::string> line = Line("LevelFail/Result/Card/Timing");
        ASSERT_TRUE(line);
        EXPECT_EQ(std::regex_replace(*line, std::regex("[0-9]+"), ""), c.words) << *line;
        // Taps are read a frame at a time: the number is right to one physics step.
        if (c.ms >= 0) {
            EXPECT_NEAR(Millis(*line), c.ms, 20) << *line;
        }
    }
}

TEST_F(TimingRunTest, TheTimingLineIsInTheLanguageOfTheProfileAndArabicIsShaped) {
    const std::pair<int, std::string> languages[] = {
        {1, "Virage 60 ms trop tard"}, {2, "60 ms te laat gedraaid"}, {3, "Giraste 60 ms tarde"}};
    for (const auto& [language, expected] : languages) {
        SCOPED_TRACE(language);
        prefs->language = language;
        EnterLevel();
        Play({1.0, 2.06});
        ASSERT_TRUE(WaitFor("LevelFail"));
        EXPECT_EQ(Line("LevelFail/Result/Card/Timing"), expected);
    }
    prefs->language = 4;
    EnterLevel();
    Play({1.0, 2.06});
    ASSERT_TRUE(WaitFor("LevelFail"));
    EXPECT_EQ(Line("LevelFail/Result/Card/Timing"), services->arabicShaper->Shape("تأخرت في الانعطاف 60 ملي ثانية"));
}

TEST_F(TimingRunTest, ADeathBeforeTheFirstTurnShowsNoTimingLine) {
    EnterLevel();
    Tap();
    // An obstacle-free death before any turn was due: the cube is knocked off the track.
    Step(5);
    game::Toolbox::RunState()->player->transform().SetPosition({0, 0.75, 5});
    ASSERT_TRUE(WaitFor("LevelFail"));
    EXPECT_FALSE(Line("LevelFail/Result/Card/Timing"));
}

// Three completed runs in a row whose turns are more than 30 ms off on average bring the
// suggestion to calibrate, once for the profile; a run near the beat breaks the streak. Taps fall
// on the fixture's 20 ms steps, and on its narrow track a turn 40 ms early already falls off.
TEST_F(TimingRunTest, TheCompleteScreenShowsTheAverageAndSuggestsCalibrationOnceAfterThreeOffRuns) {
    struct Run {
        double late;         // every turn this late
        const char* average; // the complete screen's line
        int streak;          // stored far-off runs after it
        bool hint;
    };
    const Run runs[] = {
        {0.04, "Turns on average 40 ms late", 1, false}, {-0.02, "Turns on average 20 ms early", 0, false},
        {0.04, "Turns on average 40 ms late", 1, false}, {0.0, "Turns on average right on the beat", 0, false},
        {0.04, "Turns on average 40 ms late", 1, false}, {0.04, "Turns on average 40 ms late", 2, false},
        {0.04, "Turns on average 40 ms late", 3, true},  {0.04, "Turns on average 40 ms late", 4, false},
    };
    int n = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE(++n);
        EnterLevel();
        Play({1.0 + r.late, 2.0 + r.late, 3.4 + r.late, 4.4 + r.late});
        ASSERT_TRUE(WaitFor("LevelComplete"));
        Step();
        EXPECT_EQ(Line("LevelComplete/Result/Card/Timing"), r.average);
        EXPECT_EQ(store().GetInt("OffBeatRuns", -1), r.streak);
        EXPECT_EQ(Line("LevelComplete/Result/Card/CalibrationHint").has_value(), r.hint);
        if (r.hint) {
            EXPECT_EQ(Line("LevelComplete/Result/Card/CalibrationHint"),
                      "Your turns are often off the beat: try Calibrate in Settings");
        }
    }
    EXPECT_EQ(store().GetInt("CalibrationHinted", -1), 1);
}

// After a revive the music goes back to the checkpoint: the failed stretch's turns count once,
// and the turns of the new stretch are matched to its own taps.
TEST_F(TimingRunTest, ARevivedRunCountsEachStretchOnce) {
    EnterLevel();
    Play({1.0, 2.0, 3.5});
    ASSERT_TRUE(WaitFor("LevelFail"));
    EXPECT_EQ(Line("LevelFail/Result/Card/Timing"), "Turned 100 ms late");
    Step();
    Press("LevelFail/Result/Card/Revive/Free");
    Step(2);
    ASSERT_EQ(world->Find("LevelFail"), nullptr);
    Play({3.44, 4.4}); // from the checkpoint at 50 percent (3 s of music)
    ASSERT_TRUE(WaitFor("LevelComplete"));
    Step();
    // 0, 0, +100 before the revive; +40, 0 after it.
    EXPECT_EQ(Line("LevelComplete/Result/Card/Timing"), "Turns on average 28 ms late");
}

} // namespace

namespace {

TEST_F(TimingRunTest, TheTurnsComeFromTheBeatMapTheLevelSceneNames) {
    struct Case {
        std::string beatMap;
        std::vector<double> turns;
        std::string warning; // "" for none
    };
    const std::string tail = "; no timing feedback for this level";
    const Case cases[] = {
        {"timing/track.beats.json", {1.0, 2.0, 3.4, 4.4}, ""},
        // Not the map beside the level's track (timing/track.wav): the one the scene names.
        {"timing/other.beats.json", {1.5, 2.5}, ""},
        {"", {}, "TurnTimes: the level names no beat map" + tail},
        {"timing/none.beats.json", {}, "TurnTimes: timing/none.beats.json: not found" + tail},
        {"timing/descending.beats.json",
         {},
         "TurnTimes: timing/descending.beats.json: /turns/1: turns must be positive and ascending" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beatMap);
        Restart();
        ASSERT_TRUE(Load("timing_run"));
        auto* run = Find<game::GameplayScript>();
        ASSERT_NE(run, nullptr);
        run->beatMap.path = c.beatMap;
        engine::LogCapture logs;
        Step();
        ASSERT_NE(game::TurnTiming::Instance(), nullptr);
        EXPECT_EQ(game::TurnTiming::Instance()->turns(), c.turns);
        if (!c.warning.empty()) {
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, c.warning));
        }
        EXPECT_FALSE(logs.ContainsFragment(engine::LogLevel::Warning, "TurnTimes") && c.warning.empty());
    }
}

} // namespace

namespace {

// Presses A at a music time to the microsecond, the press stamped with its moment, whatever the
// frame length; the music started at game time `from` (it may have stopped since: a death).
class LateTapTest : public TimingRunTest {
protected:
    // A fresh engine each time: every run has its steps at the same moments.
    void Start() {
        Restart();
        EnterLevel();
        Tap();
        from = world->time().frameTime();
    }
    void StampedTapAt(double musicTime, double frame) {
        const double target = from + musicTime;
        while (world->time().frameTime() + frame < target) Frames(1, frame);
        world->input().QueueKeyDown(engine::Key::A, world->time().frameTime() + frame - target);
        Frames(1, frame);
        world->input().QueueKeyUp(engine::Key::A);
    }
    void RunTo(double musicTime, double frame) {
        while (world->time().frameTime() < from + musicTime) Frames(1, frame);
    }
    game::PlayerCollisionHandler* Death() const {
        return game::Toolbox::RunState()->player->GetComponent<game::PlayerCollisionHandler>();
    }
    double from = 0;
};

// Falls are looked for at every physics step: a late turn that saves the cube saves it at any
// frame rate, one that does not kills it at any frame rate, and at the same step (the progress
// clock, which runs in the steps, stops at the death).
TEST_F(LateTapTest, ALateTurnDiesOrSurvivesTheSameAtEveryFrameRate) {
    for (const int lateMs : {0, 30, 50, 60, 100, 148}) {
        SCOPED_TRACE(lateMs);
        std::vector<bool> died;
        std::vector<float> clock;
        for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
            Start();
            StampedTapAt(1.0, frame);
            StampedTapAt(2.0 + lateMs / 1000.0, frame);
            RunTo(3.0, frame);
            died.push_back(Death()->died);
            clock.push_back(game::Toolbox::RunState()->clockTime());
        }
        EXPECT_EQ(died[0], lateMs >= 60) << "a turn 60 ms late puts the cube beside the next leg";
        EXPECT_EQ(died[1], died[0]) << "60 fps against 30 fps";
        EXPECT_EQ(died[2], died[0]) << "144 fps against 30 fps";
        if (died[0]) {
            EXPECT_NEAR(clock[1], clock[0], 1e-4) << "died at another step at 60 fps than at 30 fps";
            EXPECT_NEAR(clock[2], clock[0], 1e-4) << "died at another step at 144 fps than at 30 fps";
        }
    }
}

// The cube can die before a late tap comes (it left the track, the probe found nothing): the
// first tap within the turn's window after the death still says how late the turn was; a tap
// after the window says how late the player was at least, from where the cube left the track.
TEST_F(LateTapTest, ATapAfterTheDeathSaysHowLateTheTurnWas) {
    struct Case {
        double late;
        std::string words; // the line without its number
        int ms;            // -1: any number below the tap's lateness
    };
    const Case cases[] = {{0.148, "Turned  ms late", 148}, {0.32, "At least  ms late", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.late);
        Start();
        Death()->collisionCheckTime = 0.02; // the probe finds the fall a step after the cube left the track
        StampedTapAt(1.0, 1.0 / 60);
        RunTo(2.0 + c.late - 0.03, 1.0 / 60);
        ASSERT_TRUE(Death()->died) << "the cube fell before the tap";
        StampedTapAt(2.0 + c.late, 1.0 / 60);
        ASSERT_TRUE(WaitFor("LevelFail"));
        const std::optional<std::string> line = Line("LevelFail/Result/Card/Timing");
        ASSERT_TRUE(line);
        EXPECT_EQ(std::regex_replace(*line, std::regex("[0-9]+"), ""), c.words) << *line;
        if (c.ms >= 0) {
            EXPECT_EQ(Millis(*line), c.ms) << *line;
        } else {
            EXPECT_GT(Millis(*line), 0) << *line;
            EXPECT_LT(Millis(*line), 148) << *line;
        }
    }
}

} // namespace
