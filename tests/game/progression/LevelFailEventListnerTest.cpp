#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sound/AudioListener.h"
#include "game/monetization/AdsManager.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/progression/ResultTest.h"

namespace {

using engine::LogLevel;
using game::LevelFailEventListner;

class LevelFailEventListnerTest : public resulttest::ResultTest {
protected:
    static constexpr const char* kScreen = "LevelFail/";

    // Frames until the text shows `shown` (at most 11 s); the seconds that took.
    double UntilShown(const engine::Ref<engine::Text>& text, const std::string& shown) {
        int frames = 0;
        while (TextOf(text) != shown && frames < 660) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(TextOf(text), shown);
        return frames / 60.0;
    }
    // A rewarded video ready on AdMob, or none on either network.
    void VideoReady(bool ready) {
        adMob().Rewarded().SetFill(ready);
        adMob().Rewarded().SetLoaded(ready);
        vidora().SetReady(game::AdsManager::Instance()->vidora_RAD_ID, false);
    }
};

// The panel the screen opens on, by the cubes left after the death, the progress, the lives, the
// connection and the video; the plus buttons are hidden on the revive panel only.
TEST_F(LevelFailEventListnerTest, ThePanelFollowsTheCubesTheProgressTheLivesAndTheVideo) {
    struct Case {
        int cubes; // before the death, which spends one
        int progress;
        int lives;
        bool online;
        bool video;
        const char* panel;
        const char* revive; // the revive button shown: "free", "video" or ""
    };
    const std::vector<Case> cases = {
        {1, 60, 4, true, true, "one chance", ""},   {1, 49, 4, true, true, "failed", ""},
        {1, 60, 0, true, true, "failed", ""},       {6, 60, 4, false, false, "revive", "free"},
        {6, 60, 3, false, false, "revive", "free"}, {6, 50, 2, true, true, "revive", "video"},
        {6, 60, 1, true, true, "revive", "video"},  {6, 60, 2, false, true, "failed", ""},
        {6, 60, 2, true, false, "failed", ""},      {6, 49, 4, true, true, "failed", ""},
        {6, 60, 0, true, true, "failed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cubes << " cubes, " << c.progress << " %, " << c.lives << " lives, "
                                        << (c.online ? "online" : "offline") << (c.video ? ", video" : ""));
        Restart();
        AdsReady();
        Play(0);
        prefs->totalCubes = c.cubes;
        VideoReady(c.video);
        SetOnline(c.online);
        LevelFailEventListner* fail = Fail(c.progress, c.lives);
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(PanelOf(*fail), c.panel);
        EXPECT_EQ(TextOf(fail->cubesAmount), std::to_string(c.cubes - 1));
        const std::string revive = Active(fail->reviveFreeButton)    ? "free"
                                   : Active(fail->reviveVideoButton) ? "video"
                                                                     : "";
        EXPECT_EQ(revive, c.revive);
        const bool plusShown = fail->plusButtons[0]->activeSelf() && fail->plusButtons[1]->activeSelf();
        EXPECT_EQ(plusShown, std::string(c.panel) != "revive");
        if (std::string(c.panel) != "one chance") {
            EXPECT_EQ(StoredInt("TotalCubes"), c.cubes - 1) << "saved";
        }
    }
}

// The one-chance button grants a cube and decides again: the revive when the rules allow it.
TEST_F(LevelFailEventListnerTest, TheOneChanceGrantsACubeAndDecidesAgain) {
    struct Case {
        int lives;
        bool online;
        const char* panel;
    };
    for (const Case c : {Case{4, true, "revive"}, Case{2, false, "failed"}, Case{2, true, "revive"}}) {
        SCOPED_TRACE(c.lives);
        Restart();
        AdsReady();
        Play(0);
        prefs->totalCubes = 1;
        VideoReady(true);
        SetOnline(c.online);
        LevelFailEventListner* fail = Fail(60, c.lives);
        ASSERT_EQ(PanelOf(*fail), "one chance");
        Tap(std::string(kScreen) + "Result/Card/OneChance/Take");
        EXPECT_EQ(PanelOf(*fail), c.panel);
        EXPECT_FALSE(fail->startOneChanceTime);
        EXPECT_EQ(fail->startReviveTime, std::string(c.panel) == "revive");
        EXPECT_EQ(prefs->totalCubes, 1);
        EXPECT_EQ(TextOf(fail->cubesAmount), "1");
        EXPECT_EQ(StoredInt("TotalCubes"), 1);
    }
}

// The one-chance cube is one cube however often the button is pressed in the frame it is taken:
// by two fingers at once, or by two presses that reach the screen before it redraws.
TEST_F(LevelFailEventListnerTest, TheOneChancePaysOneCubeWhenPressedTwiceInAFrame) {
    for (const bool fingers : {true, false}) {
        SCOPED_TRACE(fingers ? "two fingers" : "two presses");
        Restart();
        Play(0);
        prefs->totalCubes = 1;
        LevelFailEventListner* fail = Fail(60, 4);
        ASSERT_EQ(PanelOf(*fail), "one chance");
        if (fingers) {
            engine::GameObject* take = world->Find(std::string(kScreen) + "Result/Card/OneChance/Take");
            ASSERT_NE(take, nullptr);
            const engine::UiBox box = take->GetComponent<engine::RectTransform>()->canvas()->CanvasToScreen(
                take->GetComponent<engine::RectTransform>()->rect());
            const engine::Vector2 at{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
            for (int finger : {0, 1}) world->input().QueuePointer({engine::PointerPhase::Down, finger, at});
            for (int finger : {0, 1}) world->input().QueuePointer({engine::PointerPhase::Up, finger, at});
            Frames(1);
        } else {
            fail->Press_OneChance();
            fail->Press_OneChance();
            Frames(1);
        }
        EXPECT_EQ(prefs->totalCubes, 1);
        EXPECT_EQ(TextOf(fail->cubesAmount), "1");
        EXPECT_EQ(StoredInt("TotalCubes"), 1);
    }
}

// Both countdowns share their seconds: four spent on the one-chance panel leave six to the revive
// panel, whose number and bar start there; the number ticks once a second, the bar drains a tenth
// a second, and at zero the failed panel opens.
TEST_F(LevelFailEventListnerTest, TheCountdownCarriesFromTheOneChanceIntoTheReviveAndEndsOnTheFailedPanel) {
    Play(0);
    prefs->totalCubes = 1;
    LevelFailEventListner* fail = Fail(60);
    ASSERT_EQ(PanelOf(*fail), "one chance");
    EXPECT_EQ(TextOf(fail->waitTimeOneChanceTxt), "10");
    UntilShown(fail->waitTimeOneChanceTxt, "9"); // a second after the screen started
    for (const char* shown : {"8", "7", "6"}) {
        EXPECT_NEAR(UntilShown(fail->waitTimeOneChanceTxt, shown), 1.0, 1.5 / 60) << shown;
        EXPECT_NEAR(Fill(fail->waitBarOneChanceImage), fail->waitTime / 10, 0.02f);
    }
    Seconds(0.5);
    fail->Press_OneChance();
    ASSERT_EQ(PanelOf(*fail), "revive");
    EXPECT_EQ(TextOf(fail->waitTimeReviveTxt), "6");
    EXPECT_NEAR(Fill(fail->waitBarReviveImage), 0.6f, 0.01f);
    EXPECT_NEAR(UntilShown(fail->waitTimeReviveTxt, "5"), 1.0, 1.5 / 60) << "its first tick, a second on";
    EXPECT_NEAR(Fill(fail->waitBarReviveImage), 0.5f, 0.02f);
    for (const char* shown : {"4", "3", "2", "1"}) {
        EXPECT_NEAR(UntilShown(fail->waitTimeReviveTxt, shown), 1.0, 1.5 / 60) << shown;
        EXPECT_EQ(PanelOf(*fail), "revive");
    }
    EXPECT_NEAR(UntilShown(fail->waitTimeReviveTxt, "0"), 1.0, 1.5 / 60);
    EXPECT_EQ(PanelOf(*fail), "failed");
    EXPECT_FALSE(fail->startReviveTime);
    EXPECT_NEAR(Fill(fail->waitBarReviveImage), 0.0f, 0.02f);
}

// Left alone, either countdown gives way to the failed panel ten seconds on, its bar a tenth
// shorter each second.
TEST_F(LevelFailEventListnerTest, EachCountdownRunOutOpensTheFailedPanel) {
    for (const int cubes : {1, 6}) { // one chance, revive
        SCOPED_TRACE(cubes);
        Restart();
        Play(0);
        prefs->totalCubes = cubes;
        LevelFailEventListner* fail = Fail(60);
        ASSERT_EQ(PanelOf(*fail), cubes == 1 ? "one chance" : "revive");
        const auto& bar = cubes == 1 ? fail->waitBarOneChanceImage : fail->waitBarReviveImage;
        const auto& seconds = cubes == 1 ? fail->waitTimeOneChanceTxt : fail->waitTimeReviveTxt;
        UntilShown(seconds, "7");
        EXPECT_NEAR(Fill(bar), 0.7f, 0.02f);
        UntilShown(seconds, "1");
        EXPECT_NE(PanelOf(*fail), "failed");
        UntilShown(seconds, "0");
        EXPECT_EQ(PanelOf(*fail), "failed");
        EXPECT_TRUE(fail->plusButtons[0]->activeSelf());
        EXPECT_FALSE(fail->startOneChanceTime || fail->startReviveTime);
    }
}

// The failed panel shows this run's progress and keeps the best one, and the level's best crowns
// (not this run's), at once and silently.
TEST_F(LevelFailEventListnerTest, TheFailedPanelShowsTheProgressKeepsTheBestAndTheStoredCrowns) {
    struct Case {
        int storedProgress;
        int progress;
        int storedAfter;
        int storedCrowns;
    };
    for (const Case c : {Case{80, 70, 80, 1}, Case{0, 30, 30, 0}, Case{45, 46, 46, 3}, Case{20, 20, 20, 2}}) {
        SCOPED_TRACE(c.progress);
        Restart();
        Play(0);
        prefs->levelsPercentage[0] = c.storedProgress;
        prefs->levelsStarsEnv1[0] = c.storedCrowns;
        run()->curLevelDiamondsAchieved = 3;
        const int effects = audio().EffectsPlayed();
        LevelFailEventListner* fail = Fail(c.progress, 0); // no revive left
        ASSERT_EQ(PanelOf(*fail), "failed");
        EXPECT_EQ(TextOf(fail->percentageAmount), std::to_string(c.progress));
        EXPECT_NEAR(Fill(fail->progressBar), c.progress / 100.0f, 1e-4f);
        EXPECT_EQ(prefs->levelsPercentage[0], c.storedAfter);
        EXPECT_EQ(StoredInt("LevelsPercentage_1"), c.storedAfter);
        EXPECT_EQ(fail->crown1->activeSelf(), c.storedCrowns >= 1);
        EXPECT_EQ(fail->crown2->activeSelf(), c.storedCrowns >= 2);
        EXPECT_EQ(fail->crown3->activeSelf(), c.storedCrowns >= 3);
        EXPECT_EQ(audio().EffectsPlayed(), effects) << "no star sounds";
    }
}

// Restart (button or back key, from any panel) asks for an interstitial and reloads the level
// behind the loading popup, spending nothing; without a cube it opens the cubes offers instead.
TEST_F(LevelFailEventListnerTest, RestartReloadsTheLevelOrOpensTheCubesOffersWithoutACube) {
    struct Case {
        int cubes;
        bool backKey;
    };
    for (const Case c : {Case{6, false}, Case{6, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << c.cubes << (c.backKey ? " back key" : " button"));
        Restart();
        game::AdsManager* ads = AdsReady();
        Play(0);
        prefs->totalCubes = c.cubes;
        LevelFailEventListner* fail = Fail(c.cubes == 1 ? 30 : 60); // failed panel / revive panel
        ads->canShowAd = true;
        engine::LogCapture logs;
        engine::AudioListener* listener = run()->camListner.Get();
        if (c.backKey)
            BackKey();
        else
            Tap(std::string(kScreen) + "Result/Card/Restart");
        if (c.cubes == 1) {
            EXPECT_TRUE(Active(fail->cubesMenu));
            EXPECT_FALSE(Active(fail->levelFail));
            EXPECT_EQ(Root("Loading"), nullptr);
            EXPECT_TRUE(ads->canShowAd) << "no interstitial";
            continue;
        }
        EXPECT_FALSE(ads->canShowAd) << "the interstitial was asked for";
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "SHOWING  ADMOB IAD") ||
                    logs.Contains(LogLevel::Info, "ADMOB IAD NOT LOADED"));
        EXPECT_FALSE(listener->enabled());
        EXPECT_NE(Root("Loading"), nullptr);
        UntilLoaded();
        EXPECT_EQ(ActiveScene(), "flow_level");
        EXPECT_EQ(Find<LevelFailEventListner>(), nullptr);
        EXPECT_EQ(prefs->totalCubes, c.cubes - 1);
    }
}

// Home asks for an interstitial, goes to the menu and closes the screen at once; Share shares
// for nothing; the plus buttons open the offers, their Back the result again.
TEST_F(LevelFailEventListnerTest, HomeShareAndTheOffersWorkFromTheFailedPanel) {
    game::AdsManager* ads = AdsReady();
    Play(0);
    LevelFailEventListner* fail = Fail(30);
    ASSERT_EQ(PanelOf(*fail), "failed");
    const std::string at = kScreen;
    Tap(at + "TopBar/Cubes/Plus");
    EXPECT_TRUE(Active(fail->cubesMenu));
    EXPECT_FALSE(Active(fail->levelFail));
    EXPECT_TRUE(fail->isCubeMenu);
    Tap(at + "CubesMenu/Back");
    EXPECT_TRUE(Active(fail->levelFail));
    Tap(at + "TopBar/Coins/Plus");
    EXPECT_TRUE(Active(fail->goldMenu));
    EXPECT_FALSE(fail->isCubeMenu);
    Tap(at + "GoldMenu/Back");
    EXPECT_TRUE(Active(fail->levelFail));

    const int cubes = prefs->totalCubes;
    Tap(at + "Result/Card/Share");
    Frames(1);
    EXPECT_EQ(social().SharedUrls().size(), 1u);
    EXPECT_EQ(prefs->totalCubes, cubes);

    ads->canShowAd = true;
    Tap(at + "Result/Card/Home");
    EXPECT_FALSE(ads->canShowAd) << "the interstitial was asked for";
    EXPECT_EQ(Find<LevelFailEventListner>(), nullptr);
    UntilLoaded();
    EXPECT_EQ(ActiveScene(), "flow_menu");
}

// The free revive on the screen: one life spent, the screen gone, the cube back at its checkpoint
// waiting for a tap, a later death opening the screen again.
TEST_F(LevelFailEventListnerTest, TheFreeReviveContinuesTheRunFromItsCheckpoint) {
    Play(0);
    TapPlayArea();
    for (int i = 0; i < 60 * 8 && run()->currentProgress < 60; ++i) Frames(1);
    ASSERT_EQ(run()->checkpointLevel, 1);
    const engine::Vector3 checkpoint = run()->checkpointPlayerPosition;
    LevelFailEventListner* fail = Fail(run()->currentProgress);
    ASSERT_EQ(PanelOf(*fail), "revive");
    Tap(std::string(kScreen) + "Result/Card/Revive/Free");
    EXPECT_EQ(Find<LevelFailEventListner>(), nullptr);
    EXPECT_EQ(Root("LevelFail"), nullptr);
    EXPECT_EQ(run()->livesAvailable, 3);
    EXPECT_EQ(run()->currentProgress, 50);
    EXPECT_EQ(run()->player->transform().position(), checkpoint);
    EXPECT_TRUE(box->hudListner->gameObject().activeSelf());
    EXPECT_FALSE(game::GameManager::doNotShowPopup);
    EXPECT_FALSE(game::PlayerMovement::startMovement);
    TapPlayArea();
    EXPECT_TRUE(game::PlayerMovement::startMovement);
    EXPECT_TRUE(music().isPlaying());
    ASSERT_NE(Fail(55, 3), nullptr) << "a second death opens the screen again";
}

// The video revive: the code 3 video; when it is watched the reward revives the run and removes
// the screen, found as the live level-fail screen; when none plays the countdown goes on.
TEST_F(LevelFailEventListnerTest, TheVideoReviveRevivesWhenTheVideoIsWatched) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        Restart();
        game::AdsManager* ads = AdsReady();
        Play(2); // AdMob serves from the second level on
        VideoReady(true);
        LevelFailEventListner* fail = Fail(60, 2);
        ASSERT_TRUE(Active(fail->reviveVideoButton));
        const float left = fail->waitTime;
        game::AdsManager::rewardNum = 0;
        Tap(std::string(kScreen) + "Result/Card/Revive/Video");
        EXPECT_EQ(game::AdsManager::rewardNum, 3);
        EXPECT_EQ(adMob().Rewarded().ShowCount(), 1) << "the revive video is on screen";
        (void)ads;
        if (watched) adMob().Rewarded().CompleteVideo();
        Seconds(1.1);
        if (watched) {
            EXPECT_EQ(Find<LevelFailEventListner>(), nullptr);
            EXPECT_EQ(run()->livesAvailable, 1);
        } else {
            ASSERT_NE(Find<LevelFailEventListner>(), nullptr);
            EXPECT_LT(fail->waitTime, left) << "the countdown goes on";
            EXPECT_EQ(run()->livesAvailable, 2);
        }
    }
}

// A revive video that cannot play says so instead of doing nothing: on the first level, whose
// videos come from Vidora, with only AdMob's loaded; and later on when the video has gone since the
// panel offered it. Back (button or key) returns to the revive with its countdown still running.
TEST_F(LevelFailEventListnerTest, AReviveVideoThatCannotPlayShowsTheNoVideoNotice) {
    struct Case {
        const char* label;
        int level;
        bool videoAtPress;
        bool backKey;
    };
    for (const Case& c : {Case{"first level, AdMob only", 0, true, false}, Case{"video gone", 2, false, true}}) {
        SCOPED_TRACE(c.label);
        Restart();
        AdsReady();
        Play(c.level);
        VideoReady(true);
        LevelFailEventListner* fail = Fail(60, 2);
        ASSERT_TRUE(Active(fail->reviveVideoButton));
        VideoReady(c.videoAtPress);
        game::AdsManager::rewardNum = 0;
        Tap(std::string(kScreen) + "Result/Card/Revive/Video");
        EXPECT_EQ(adMob().Rewarded().ShowCount() + static_cast<int>(vidora().ShownPlacements().size()), 0);
        EXPECT_TRUE(Active(fail->noVideoMenu));
        EXPECT_FALSE(Active(fail->levelFail));
        EXPECT_EQ(game::AdsManager::rewardNum, 0) << "no reward is waiting for a video that never played";
        const float left = fail->waitTime;
        Seconds(1.1);
        EXPECT_LT(fail->waitTime, left) << "the countdown goes on under the notice";
        if (c.backKey)
            BackKey();
        else
            Tap(std::string(kScreen) + "NoVideo/Card/Back");
        EXPECT_FALSE(Active(fail->noVideoMenu));
        EXPECT_TRUE(Active(fail->levelFail));
        EXPECT_TRUE(Active(fail->revivePanel));
        EXPECT_EQ(run()->livesAvailable, 2);
    }
}

// After a revive the cube and the music are where they were to each other at the checkpoint,
// whatever the frame stands at between two physics steps when the player taps again: the lead
// of the music over the cube's distance, taken against that frame's lead over the physics clock,
// is the same after the revive as before the death.
TEST_F(LevelFailEventListnerTest, ARevivePutsTheCubeAndTheMusicBackInStep) {
    for (int waitFrames = 0; waitFrames < 5; ++waitFrames) {
        SCOPED_TRACE(waitFrames);
        Restart();
        Play(0);
        game::PlayerMovement* cube = run()->player->GetComponent<game::PlayerMovement>();
        const engine::Vector3 start = run()->player->transform().position();
        auto distance = [&](const engine::Vector3& from) {
            const engine::Vector3 d = run()->player->transform().position() - from;
            return std::abs(d.x) + std::abs(d.z);
        };
        // Positive when the music is behind the cube.
        auto lag = [&](double travelled) {
            const engine::Time& clock = world->time();
            return travelled / cube->speed - music().time() + (clock.frameTime() - clock.fixedTimeAsDouble());
        };
        TapPlayArea();
        for (int i = 0; i < 60 * 8 && run()->currentProgress < 55; ++i) Frames(1);
        ASSERT_EQ(run()->checkpointLevel, 1);
        const double before = lag(distance(start));
        const engine::Vector3 checkpoint = run()->checkpointPlayerPosition;
        const double atCheckpoint = (std::abs(checkpoint.x - start.x) + std::abs(checkpoint.z - start.z)) / cube->speed;
        ASSERT_NE(Fail(run()->currentProgress), nullptr);
        Frames(waitFrames);
        Tap(std::string(kScreen) + "Result/Card/Revive/Free");
        Frames(waitFrames);
        TapPlayArea();
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            EXPECT_NEAR(lag(atCheckpoint * cube->speed + distance(checkpoint)), before, 1e-3) << "frame " << i;
        }
    }
}

TEST_F(LevelFailEventListnerTest, TheCubesTotalLogsWhatItIsGivenAndWhatItHolds) {
    Play(0);
    prefs->totalCubes = 5;
    LevelFailEventListner* fail = Fail(30);
    engine::LogCapture logs;
    fail->UpdateTotalCubesText(3);
    EXPECT_EQ(TextOf(fail->cubesAmount), "7");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "V=3"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "UPDATING! C=7"));
    fail->cubesAmount.Reset();
    fail->UpdateTotalCubesText(3);
    EXPECT_EQ(prefs->totalCubes, 7) << "nothing added without the text";
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "UPDATING! C=7"));
}

} // namespace
