/*
 * Drives the level strip of the menu by taps, drags and whole frames, then reads back the cards,
 * the notices, the music and the page list. A test usually writes the profile through `prefs`,
 * opens the menu, and acts on a card once it is centred. Levels count from 0 in `prefs` and in the
 * helpers but from 1 in the stored keys, so level 2 is kept under `Env1Level_3`. The video unlock
 * runs from the tap through the static `AdsManager::rewardNum` to the watched video, and the test
 * clock then decides how long it lasts.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/monetization/AdsManager.h"
#include "game/progression/LevelSelectionMenuEventListner.h"
#include "game/progression/ScrollRectSnap.h"
#include "game/progression/SelectionTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class LevelSelectionTest : public selecttest::SelectionTest {
protected:
    // A part without a Text component gives an empty string, which equals no progress expected
    // here, so the comparison fails instead of dereferencing null.
    std::string Progress(int i) const {
        auto* text = LevelPart(i, "Progress/Value")->GetComponent<engine::Text>();
        return text ? text->GetText() : "";
    }
    // The x of a level button's centre relative to the strip's centre marker.
    float OffCentre(int i) const {
        auto* marker =
            world->Find("Menu/MainMenu/Content/LevelSelection/Strip/Center")->GetComponent<engine::RectTransform>();
        // Zero means centred, and the sign tells on which side of the marker the card lies.
        return LevelPart(i, "")->GetComponent<engine::RectTransform>()->rect().center().x - marker->rect().center().x;
    }
    // The menu with level `level` centred in the strip.
    void OpenAt(int level) {
        // The level has to be set before opening, because the strip centres on the current one. 70
        // frames go past the 65 after which the centring test finds the strip settled and its
        // music playing.
        prefs->currentLevel = level;
        OpenMenu(70);
    }
    // Unlocks level `level` (locked) by a watched video, now.
    void UnlockByVideo(int level) {
        AdsReady();
        OpenAt(level);
        Tap(LevelPath(level) + "/Lock/Unlock");
        // 4 is the reward number the tap must leave for the video to pay out as an unlock. A
        // failed ASSERT here leaves only this helper, so the calling test still runs on.
        ASSERT_EQ(game::AdsManager::rewardNum, 4);
        WatchVideo();
    }
};

TEST_F(LevelSelectionTest, AFreshProfileShowsOnlyTheFirstLevelOpenWithNoCrownsAndNoProgress) {
    OpenMenu();
    EXPECT_FALSE(LevelShows(0, "Lock"));
    EXPECT_TRUE(LevelShows(0, "Crowns"));
    // The crown holder is visible on an open level even with no stars; only the three crowns
    // inside it are hidden.
    for (int crown = 1; crown <= 3; ++crown) EXPECT_FALSE(LevelShows(0, "Crowns/Crown" + std::to_string(crown)));
    EXPECT_TRUE(LevelShows(0, "Progress"));
    EXPECT_EQ(Progress(0), "0");
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(LevelShows(i, "Lock"));
        EXPECT_FALSE(LevelShows(i, "Crowns"));
        EXPECT_FALSE(LevelShows(i, "Progress"));
    }
    // The names come from the text table, the gold total from the profile.
    EXPECT_EQ(LevelPart(1, "Title")->GetComponent<engine::Text>()->GetText(), "SNOW");
    EXPECT_EQ(LevelPart(8, "Title")->GetComponent<engine::Text>()->GetText(), "LOST LAND");
}

TEST_F(LevelSelectionTest, StoredStarsShowTheirCrownsTwoBeingTheOuterPair) {
    struct Case {
        int stars;
        std::vector<bool> crowns;
    };
    // The value 7 comes straight after 3, so crowns left showing from the previous opening would
    // be noticed.
    const Case cases[] = {{0, {false, false, false}},
                          {1, {true, false, false}},
                          {2, {true, false, true}},
                          {3, {true, true, true}},
                          {7, {false, false, false}}}; // another value leaves the template's crowns
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        prefs->levelsUnlockedEnv1[4] = 1;
        prefs->levelsStarsEnv1[4] = c.stars;
        prefs->levelsPercentage[4] = 37;
        OpenMenu();
        for (int crown = 0; crown < 3; ++crown)
            EXPECT_EQ(LevelShows(4, "Crowns/Crown" + std::to_string(crown + 1)), c.crowns[crown]) << crown + 1;
        // The stored percentage is shown as the bare number: 37 gives "37", with no percent sign.
        EXPECT_EQ(Progress(4), "37");
    }
}

TEST_F(LevelSelectionTest, AVideoUnlockHoldsForTenMinutesAndThenLocksForGood) {
    prefs->levelsUnlockedEnv1[1] = 1;
    UnlockByVideo(2); // at 12:00
    EXPECT_FALSE(LevelShows(2, "Lock")) << "open at once";
    EXPECT_EQ(services->preferences->GetInt("Env1Level_3", 0), 1);
    EXPECT_EQ(services->preferences->GetInt("UnlockedByVideoLvl3", 0), 1);
    // The deadline is stored as text, 600 seconds after the unlock. Comparing it with the present
    // time works only while the clock has not moved since the tap.
    EXPECT_EQ(services->preferences->GetString("LockTimeLvl3", ""), clock().Now().AddSeconds(600).ToStorageText());
    struct Visit {
        const char* label;
        double minutes; // after the unlock
        bool open;
    };
    // The order matters. 9 minutes is 540 s, inside the 600, and 11 minutes is 660 s, past it, so
    // that visit locks the level. The last visit, at 300 s, would be inside the time again, but
    // the lock already written must hold.
    for (const Visit v : {Visit{"12:09", 9, true}, Visit{"12:11", 11, false}, Visit{"13:00", 60, false},
                          Visit{"the clock turned back to 12:05", 5, false}}) {
        SCOPED_TRACE(v.label);
        // Each visit is set from noon, the moment of the unlock, and not added to the visit
        // before, which lets the last one go backwards.
        clock().Set(platform::DateTime::FromCivil(2024, 1, 31, 12, 0, 0).value().AddSeconds(v.minutes * 60));
        OpenMenu();
        EXPECT_EQ(LevelShows(2, "Lock"), !v.open);
    }
    // The default of -1 makes a missing key fail: the lock must really have been written as 0.
    EXPECT_EQ(services->preferences->GetInt("Env1Level_3", -1), 0) << "locked again in the store";
    EXPECT_EQ(services->preferences->GetInt("UnlockedByVideoLvl3", -1), 0);
}

TEST_F(LevelSelectionTest, CompletingThePredecessorKeepsAVideoUnlockForGood) {
    prefs->levelsUnlockedEnv1[1] = 1;
    UnlockByVideo(2);
    // What the level-complete screen of level 1 does to the next level.
    prefs->levelsUnlockedEnv1[2] = 1;
    // Clearing the video mark is what makes the unlock permanent. The hour that follows is well
    // past the ten minutes, yet the level stays open.
    prefs->unlockedByVideo[2] = 0;
    clock().AdvanceSeconds(3600);
    OpenMenu();
    EXPECT_FALSE(LevelShows(2, "Lock"));
    EXPECT_EQ(prefs->levelsUnlockedEnv1[2], 1);
}

TEST_F(LevelSelectionTest, AnUnlockVideoThatNoLevelAskedForOpensNothing) {
    prefs->currentLevel = 2;
    AdsReady();
    OpenMenu();
    // Setting the reward number by hand skips the level's own button, so no level is on record as
    // having asked. The current level is 2, and the expected array shows that the reward does not
    // fall to it either.
    game::AdsManager::rewardNum = 4;
    LogCapture logs;
    game::AdsManager::Instance()->Show_RAD();
    WatchVideo();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Level selection: no level button asked for the unlock video"));
    EXPECT_EQ(prefs->levelsUnlockedEnv1, (std::array<int, 10>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LevelSelectionTest, TheUnlockButtonNeedsAConnectionAndAVideo) {
    struct Case {
        const char* label;
        bool online;
        bool video;
        const char* notice; // "" when the video shows
        bool vidora = true; // with the video: Vidora's ready too, not only AdMob's
    };
    // The first level's videos come from Vidora: AdMob's alone does not play there.
    for (const Case& c :
         {Case{"offline", false, true, "NoConnection"}, Case{"no video", true, false, "NoVideo"},
          Case{"both", true, true, ""}, Case{"AdMob's only, first level", true, true, "NoVideo", false}}) {
        SCOPED_TRACE(c.label);
        // The shows are counted exactly, so every case needs counters that start from zero; the
        // show made by "both" must not reach the case after it.
        Restart();
        if (c.video) AdsReady();
        if (c.video && !c.vidora) vidora().SetReady(game::AdsManager::Instance()->vidora_RAD_ID, false);
        SetOnline(c.online);
        OpenAt(3);
        // Changed only after opening, so that card 3 stays centred and can be tapped while the
        // choice of ad provider sees the first level.
        if (!c.vidora) prefs->currentLevel = 0; // still on the first level, looking ahead
        // The number is static and outlives a case. From 0, a refused tap can be seen to have left
        // it alone.
        game::AdsManager::rewardNum = 0;
        Tap(LevelPath(3) + "/Lock/Unlock");
        EXPECT_EQ(PageShown("NoConnection"), std::string(c.notice) == "NoConnection");
        EXPECT_EQ(PageShown("NoVideo"), std::string(c.notice) == "NoVideo");
        EXPECT_EQ(PageShown("LevelSelection"), std::string(c.notice).empty());
        // Either provider may serve the video, so the two counts are added: one show in total when
        // it plays, none when a notice appears.
        const int shows = adMob().Rewarded().ShowCount() + static_cast<int>(vidora().ShownPlacements().size());
        EXPECT_EQ(shows, std::string(c.notice).empty() ? 1 : 0);
        EXPECT_EQ(game::AdsManager::rewardNum, std::string(c.notice).empty() ? 4 : 0);
        EXPECT_EQ(prefs->levelsUnlockedEnv1[3], 0) << "nothing opens before the video is watched";
    }
}

TEST_F(LevelSelectionTest, ChoosingALevelNeedsItOpenAndACube) {
    // A locked level (the current one, whose video time ran out): nothing at all, not even a click.
    OpenAt(4);
    const int clicks = audio().EffectsPlayed();
    Tap(LevelPath(4));
    EXPECT_EQ(pages->currentMenuNum, 0);
    EXPECT_EQ(audio().EffectsPlayed(), clicks);
    // No cube: the cubes offers instead.
    prefs->levelsUnlockedEnv1[1] = 1;
    OpenAt(1);
    // Card 1 is already centred. Moving the current level back to 0 makes a choice visible as a
    // change from 0 to 1.
    prefs->currentLevel = 0;
    prefs->totalCubes = 0;
    Tap(LevelPath(1));
    EXPECT_TRUE(PageShown("CubesOffers"));
    EXPECT_FALSE(PageShown("LevelSelection"));
    EXPECT_EQ(prefs->currentLevel, 0);
    EXPECT_EQ(pages->currentMenuNum, 0);
    // With a cube: the level is chosen and the page list steps on to the vehicles.
    menu->OnPress_Home();
    prefs->totalCubes = 1;
    Tap(LevelPath(1));
    EXPECT_EQ(prefs->currentLevel, 1);
    // `clicks` dates from before the first tap, so a single extra effect also shows that neither
    // the refused taps nor Home played one.
    EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    EXPECT_EQ(pages->currentMenuNum, 1);
    EXPECT_EQ(pages->clone->name(), "VehicleSelection");
}

TEST_F(LevelSelectionTest, TheCurrentLevelIsCentredWithinTheFirstSecondThenItsMusicStarts) {
    prefs->currentLevel = 5;
    // No frames are run while opening, so the test counts the first second itself: 30 frames, then
    // 35 more.
    OpenMenu(0);
    Frames(30); // half a second
    EXPECT_NEAR(OffCentre(5), 0.0f, 1.0f);
    EXPECT_FALSE(music().isPlaying()) << "no music while the strip hurries";
    Frames(35);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(MusicLevel(), 5);
    // The tolerance of 0.1 s leaves room for about six frames of playing since the music started.
    EXPECT_NEAR(music().time(), 2.0f, 0.1f) << "the preview starts 2 s in";
    EXPECT_TRUE(music().loop);
}

TEST_F(LevelSelectionTest, DraggingPastButtonsSwitchesTheMusicAtEachNewNearestButton) {
    OpenMenu(70);
    ASSERT_EQ(MusicLevel(), 0);
    auto* strip = Find<game::ScrollRectSnap>();
    // A finger on the centre card, then 38 moves of 30 px to the left (1140 px, nearly two and a
    // half buttons), then off.
    const engine::Vector2 start{360, 640};
    world->input().QueuePointer({engine::PointerPhase::Down, 0, start});
    Frames(1);
    // The list starts with the music heard before any move and grows only on a change, so a level
    // that flickered back would appear twice and fail the comparison.
    std::vector<int> heard{MusicLevel()};
    for (int step = 1; step <= 38; ++step) {
        world->input().QueuePointer({engine::PointerPhase::Move, 0, {start.x - 30.0f * step, start.y}});
        Frames(1);
        if (MusicLevel() != heard.back()) heard.push_back(MusicLevel());
    }
    EXPECT_TRUE(strip->dragging);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
    // The finger lifts where the last move left it, 30 × 38 = 1140 px from the start, so the
    // release adds no movement of its own.
    world->input().QueuePointer({engine::PointerPhase::Up, 0, {start.x - 1140, start.y}});
    Frames(1);
    EXPECT_FALSE(strip->dragging);
    Frames(400);
    EXPECT_EQ(strip->minButtonNum, MusicLevel());
    EXPECT_NEAR(OffCentre(strip->minButtonNum), 0.0f, 2.0f) << "the nearest button snaps to the centre";
    EXPECT_EQ(prefs->currentLevel, 0) << "looking is not choosing";
}

TEST_F(LevelSelectionTest, TheBackKeyOnHomeAsksThePageListAndOpensTheQuitDialog) {
    OpenMenu(2);
    LogCapture logs;
    BackKey();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at First menu. This is the limit!"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "QuitPressed!"));
    EXPECT_TRUE(PageShown("Quit"));
    // There is no page before index 0, so the request to go back leaves the index alone and ends
    // in the dialog.
    EXPECT_EQ(pages->currentMenuNum, 0);
}

TEST_F(LevelSelectionTest, WithoutAPageListThePageOnlyLogs) {
    OpenMenu();
    auto* page = Find<game::LevelSelectionMenuEventListner>();
    ASSERT_NE(page, nullptr);
    // The page must be found before it is detached. Without a parent neither button can reach the
    // page list, so the index stays at 0.
    page->transform().SetParent(nullptr);
    LogCapture logs;
    page->Press_ForwardButton();
    page->Press_BackButton();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Level Selection menu has no parent to call its function!"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Main menu has no parent to call its function!"));
    EXPECT_EQ(pages->currentMenuNum, 0);
}

} // namespace
