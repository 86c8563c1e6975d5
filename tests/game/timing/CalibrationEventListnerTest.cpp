#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/audio/TestClips.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowTest.h"
#include "game/timing/CalibrationEventListner.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace {

// The calibration popup over the registry, its click track a silent clip as long as the shipped one.
class CalibrationTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        std::filesystem::create_directories(testclips::TempFolder() / "sfx");
        testclips::WriteWav("sfx/metronome.ogg", 10.5, 1000);
        world->resources().AddAssetRoot(testclips::TempFolder().string());
        flow->Instantiate_CalibrationMenu();
        Frames(1);
        calibration = Find<game::CalibrationEventListner>();
        ASSERT_NE(calibration, nullptr);
    }
    platform::MemoryPreferencesStore& store() const {
        return dynamic_cast<platform::MemoryPreferencesStore&>(*services->preferences);
    }
    double Music() const { return calibration->clickSource->time(); }
    double Click(int i) const { return calibration->firstClick + i * calibration->clickInterval; }

    // Plays the clicks and taps the pad at the given music times: the frames run on at 60 a
    // second, and the frame that reads a tap ends exactly at its time.
    void TapAt(const std::vector<double>& times) {
        Tap("Calibration/Panel/Start");
        ASSERT_TRUE(calibration->listening());
        for (double t : times) {
            while (Music() + 1.0 / 60 < t) Frames(1);
            PadDown();
            Frames(1, t - Music());
        }
        for (int i = 0; i < 600 && calibration->listening(); ++i) Frames(1);
        ASSERT_FALSE(calibration->listening());
    }
    void PadDown() {
        engine::GameObject* pad = world->Find("Calibration/Panel/TapPad");
        auto* rect = pad->GetComponent<engine::RectTransform>();
        const engine::UiBox box = rect->canvas()->CanvasToScreen(rect->rect());
        const engine::Vector2 at{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
        world->input().QueuePointer({engine::PointerPhase::Down, 0, at});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, at});
    }
    std::string Shown(const char* path) const { return world->Find(path)->GetComponent<engine::Text>()->GetText(); }

    game::CalibrationEventListner* calibration = nullptr;
};

// ±10 ms around the heard click, as a hand taps.
constexpr double kJitter[16] = {0.004,  -0.009, 0.010,  -0.002, 0.007,  -0.010, 0.001,  0.009,
                                -0.006, 0.003,  -0.004, 0.008,  -0.007, 0.005,  -0.001, 0.002};

TEST_F(CalibrationTest, TapsAtClicksHeard120MsLateGiveAn120MsOffsetKeptAndApplied) {
    // Wireless headphones: the clicks are heard 120 ms after the clock the game reads.
    std::vector<double> taps;
    for (int i = 0; i < 16; ++i) taps.push_back(Click(i) + 0.120 + kJitter[i]);
    TapAt(taps);
    EXPECT_NEAR(prefs->playerOffset, 120, 5);
    EXPECT_NEAR(world->audio().PlayerOffset(), 0.120, 0.005);
    EXPECT_EQ(store().GetInt("PlayerOffset", -1), prefs->playerOffset);
    EXPECT_EQ(Shown("Calibration/Panel/OffsetValue"), "+" + std::to_string(prefs->playerOffset) + " ms");
    EXPECT_EQ(Shown("Calibration/Panel/Status"), "Offset saved");
}

TEST_F(CalibrationTest, OutliersAndMissingTapsDoNotMoveTheMedian) {
    struct Case {
        const char* name;
        double lag;
        std::vector<int> skipped;  // clicks the player did not tap
        std::vector<double> extra; // stray taps, in seconds after a click
    };
    const Case cases[] = {
        {"early player, two clicks missed", -0.045, {3, 11}, {}},
        {"late player, a double tap and a stray one", 0.080, {}, {0.2, -0.21}},
        {"on time, one tap between clicks and one in the count-in", 0.0, {0}, {-1.6, -4.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> taps;
        for (int i = 0; i < 16; ++i) {
            if (std::find(c.skipped.begin(), c.skipped.end(), i) != c.skipped.end()) continue;
            taps.push_back(Click(i) + c.lag + kJitter[i]);
            if (i == 5)
                for (double e : c.extra) taps.push_back(Click(i) + e);
        }
        std::sort(taps.begin(), taps.end());
        TapAt(taps);
        EXPECT_NEAR(prefs->playerOffset, c.lag * 1000, 5);
    }
}

TEST_F(CalibrationTest, TooFewSteadyTapsKeepTheOffsetAndResetClearsIt) {
    prefs->playerOffset = 35;
    prefs->ApplyPlayerOffset();
    calibration->SetTxtsLanguage();
    EXPECT_EQ(Shown("Calibration/Panel/OffsetValue"), "+35 ms");
    TapAt({Click(0) + 0.05, Click(1) + 0.05, Click(2) + 0.05});
    EXPECT_EQ(prefs->playerOffset, 35);
    EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), 0.035) << "the old offset is back on the clock";
    EXPECT_EQ(Shown("Calibration/Panel/Status"), "Too few steady taps: try again");

    Tap("Calibration/Panel/Reset");
    EXPECT_EQ(prefs->playerOffset, 0);
    EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), 0.0);
    EXPECT_EQ(store().GetInt("PlayerOffset", -1), 0);
    EXPECT_EQ(Shown("Calibration/Panel/OffsetValue"), "0 ms");
}

TEST_F(CalibrationTest, ClosingWhileListeningGivesTheClockItsOffsetBackAndLeavesTheProfile) {
    prefs->playerOffset = -20;
    prefs->ApplyPlayerOffset();
    Tap("Calibration/Panel/Start");
    EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), 0.0) << "measured without the old offset";
    Frames(150);
    PadDown();
    Frames(1);
    BackKey();
    Frames(1);
    EXPECT_EQ(Root("Calibration"), nullptr);
    EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), -0.020);
    EXPECT_EQ(prefs->playerOffset, -20);
    EXPECT_FALSE(audio().IsMusicPlaying());
}

// The menu's preview music gives way to the clicks and comes back where it stood, whether the
// clicks run out or the popup is closed while they play.
TEST_F(CalibrationTest, TheMenuMusicGivesWayToTheClicksAndComesBackAfter) {
    for (const bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed while listening" : "clicks ran out");
        if (!calibration) {
            flow->Instantiate_CalibrationMenu();
            Frames(1);
            calibration = Find<game::CalibrationEventListner>();
            ASSERT_NE(calibration, nullptr);
        }
        sound->Play_MenuBGSound(1);
        Frames(30);
        const engine::AudioClipPtr preview = music().clip;
        ASSERT_TRUE(music().isPlaying());
        const float at = music().time();
        Tap("Calibration/Panel/Start");
        EXPECT_FALSE(music().isPlaying()) << "the clicks play alone";
        if (closeEarly) {
            Frames(60);
            BackKey();
            Frames(1);
            calibration = nullptr;
        } else {
            for (int i = 0; i < 900 && calibration->listening(); ++i) Frames(1);
            ASSERT_FALSE(calibration->listening());
        }
        EXPECT_TRUE(music().isPlaying());
        EXPECT_EQ(music().clip, preview);
        EXPECT_NEAR(music().time(), at, 0.1);
        EXPECT_TRUE(music().loop);
    }
}

// A key pressed between two frames is measured at its own moment, as a tap in a level is, not
// at the frame that reads it.
TEST_F(CalibrationTest, AKeyTapIsMeasuredWhenTheKeyWentDown) {
    Tap("Calibration/Panel/Start");
    const double pressed = Click(3), read = pressed + 0.012;
    while (Music() + 1.0 / 60 < read) Frames(1);
    world->input().QueueKeyDown(engine::Key::Space, read - pressed);
    Frames(1, read - Music());
    world->input().QueueKeyUp(engine::Key::Space);
    ASSERT_EQ(calibration->taps().size(), 1u);
    EXPECT_NEAR(calibration->taps().front(), 0.0, 0.002) << "on the click, not 12 ms after it";
}

} // namespace
