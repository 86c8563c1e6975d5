/*
 * Drives the game manager inside a loaded world and checks which popup opens, when, and in which
 * form. Tests about a run enter a level, tap the play area, let simulated frames pass and then
 * count root objects by popup name. Result popups come 2 s after their cause, so waits of 1.9 s
 * and then 0.2 s bracket that moment. Loops over cases call Restart before each one, so that
 * popups and flags from one case do not decide the next.
 */
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/FlowTest.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class GameManagerTest : public flowtest::FlowTest {
protected:
    // Looks the handler up afresh on each call, because a scene load or restart replaces the
    // objects behind it. The result is null without a run script or without its player, so tests
    // that call Die on it directly enter a level first.
    game::PlayerCollisionHandler* Guard() {
        auto* run = Find<game::GameplayScript>();
        return run && run->player ? run->player->GetComponent<game::PlayerCollisionHandler>() : nullptr;
    }
    // Runs frames until the cube has died; false after `limit` seconds.
    bool RunUntilDeath(double limit) {
        // Sixty frames count as one second: a limit of 30 allows 1800 frames before the wait gives
        // up.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            Frames(1);
            if (Guard() && Guard()->died) return true;
        }
        return false;
    }
};

TEST_F(GameManagerTest, EveryPopupComesFromThePortraitOrLandscapeTemplate) {
    struct Case {
        const char* root;
        std::function<void(game::GameManager&)> open;
    };
    // The fail popup is opened through its call without delay, since each popup is looked up right
    // after opening with no frame in between.
    const Case cases[] = {
        {"PauseMenu", [](game::GameManager& g) { g.Instantiate_PauseMenu(); }},
        {"LowCoins", [](game::GameManager& g) { g.Instantiate_LowCoins(); }},
        {"Sure", [](game::GameManager& g) { g.Instantiate_Sure(nullptr); }},
        {"CharacterSelection", [](game::GameManager& g) { g.Instantiate_SelectCharacterMenu(); }},
        {"Options", [](game::GameManager& g) { g.Instantiate_OptionsMenu(); }},
        {"LevelLocked", [](game::GameManager& g) { g.Instantiate_LevelLockedMenu(); }},
        {"Loading", [](game::GameManager& g) { g.Instantiate_Loading(); }},
        {"LevelComplete", [](game::GameManager& g) { g.Instantiate_LevelCompleteMenu(); }},
        {"TryAgain", [](game::GameManager& g) { g.Instantiate_TryAgainMenu(); }},
        {"LevelFail", [](game::GameManager& g) { g.instantiateLevelFailWithoutDelay(); }},
    };
    for (const bool portrait : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.root) + (portrait ? " portrait" : " landscape"));
            Restart();
            // The form is forced through the flag alone and the screen size stays as it is. Both
            // forms share a root name, so the reference resolution below is what tells the two
            // templates apart.
            flow->isPortrait = portrait;
            c.open(*flow);
            engine::GameObject* popup = Root(c.root);
            ASSERT_NE(popup, nullptr);
            auto* canvas = popup->GetComponent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->referenceResolution, portrait ? engine::Vector2(720, 1280) : engine::Vector2(1280, 720));
            EXPECT_EQ(popup->transform().parent(), nullptr);
        }
    }
}

TEST_F(GameManagerTest, LevelFailPopupOnlyInALevelScene) {
    for (const bool level : {true, false}) {
        SCOPED_TRACE(level);
        Restart();
        // Setting the static flag by hand stands in for entering a level, so the choice between
        // the two popups is tested without a level load.
        game::GameManager::islevelScene = level;
        flow->Instantiate_LevelFailMenu();
        EXPECT_EQ(CountRoots("LevelFail"), level ? 1 : 0);
        EXPECT_EQ(CountRoots("TryAgain"), level ? 0 : 1);
    }
}

// End to end: the cube runs off the end of the track; the fail popup follows 2 s later, or
// the try-again popup in a scene that is not a proper level.
TEST_F(GameManagerTest, DeathOpensTheFailPopupAfterItsDelay) {
    // Level 0 counts as a proper level and must give the fail popup; level 1 must give the
    // try-again popup.
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        Restart();
        EnterLevel(level);
        TapPlayArea();
        ASSERT_TRUE(RunUntilDeath(30));
        EXPECT_TRUE(game::GameManager::doNotShowPopup);
        EXPECT_FALSE(Root("HUD")->activeSelf());
        // The profile starts with the full 15 cubes and the death takes one, which also sets the
        // recharge going.
        EXPECT_EQ(prefs->totalCubes, 14);
        EXPECT_TRUE(flow->canRecharge);
        // Just short of the 2 s delay nothing may be open; the further 0.2 s brings the wait to
        // 2.1 s, past it.
        Seconds(1.9);
        EXPECT_EQ(CountRoots("LevelFail") + CountRoots("TryAgain"), 0);
        Seconds(0.2);
        EXPECT_EQ(CountRoots("LevelFail"), level == 0 ? 1 : 0);
        EXPECT_EQ(CountRoots("TryAgain"), level == 0 ? 0 : 1);
        // A longer wait shows that the death opens one popup and not another one later.
        Seconds(3);
        EXPECT_EQ(CountRoots("LevelFail") + CountRoots("TryAgain"), 1);
    }
}

TEST_F(GameManagerTest, DeathWhilePausedOpensNothing) {
    EnterLevel(0);
    TapPlayArea();
    Seconds(1);
    Tap("HUD/Pause");
    ASSERT_NE(Root("PauseMenu"), nullptr);
    // The death is reported by hand while the pause menu is open. Both waits of 3 s exceed the
    // popup delay: the first covers the pause itself, the second a popup that was merely held back
    // until play resumed.
    Guard()->Die(false);
    Seconds(3);
    Tap("PauseMenu/Panel/Play");
    Seconds(3);
    EXPECT_EQ(CountRoots("LevelFail"), 0);
    EXPECT_EQ(CountRoots("TryAgain"), 0);
}

// The level end hides the HUD and blocks the fail popup; a death after it opens nothing, and
// the complete popup comes after its delay even if a death came first.
TEST_F(GameManagerTest, CompletionWinsOverDeath) {
    struct Case {
        bool deathFirst;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.deathFirst);
        Restart();
        EnterLevel(0);
        TapPlayArea();
        Seconds(1);
        // Exactly one of the two Die calls runs in each case, before or after the level end, with
        // no frame between the two events. Only the order differs, so the order alone decides
        // whether a fail popup appears.
        if (c.deathFirst) Guard()->Die(false);
        flow->LevelCompleteWithDelay();
        if (!c.deathFirst) Guard()->Die(false);
        EXPECT_FALSE(Root("HUD")->activeSelf());
        Seconds(1.9);
        EXPECT_EQ(CountRoots("LevelComplete"), 0);
        Seconds(0.2);
        EXPECT_EQ(CountRoots("LevelComplete"), 1);
        // A death before the end had its own popup on the way already.
        EXPECT_EQ(CountRoots("LevelFail"), c.deathFirst ? 1 : 0);
        Seconds(3);
        EXPECT_EQ(CountRoots("LevelFail"), c.deathFirst ? 1 : 0);
    }
}

TEST_F(GameManagerTest, AStoppedClockHoldsTheResultPopupBack) {
    EnterLevel(0);
    TapPlayArea();
    Seconds(1);
    Guard()->Die(false);
    Seconds(1);
    // The delay runs on scaled time. One second has passed before the stop, the 5 s at scale 0 add
    // nothing, and 1.1 s after the restart make 2.1 s in total, just past the 2 s delay.
    world->time().SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(CountRoots("LevelFail"), 0);
    world->time().SetTimeScale(1);
    Seconds(1.1);
    EXPECT_EQ(CountRoots("LevelFail"), 1);
}

TEST_F(GameManagerTest, LevelStartResetsTheSharedFlagAndTimeScale) {
    // Both values are spoiled first, so that the expected ones can only come from the level start
    // and not from defaults.
    game::GameManager::doNotShowPopup = true;
    world->time().SetTimeScale(0.5f);
    EnterLevel(0);
    EXPECT_FALSE(game::GameManager::doNotShowPopup);
    EXPECT_TRUE(game::GameManager::islevelScene);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(GameManagerTest, ALevelWithoutASceneIsNotLoaded) {
    EnterLevel(0);
    LogCapture logs;
    // The manager's scene list has entries for levels 0 and 1 only, so 5 lies past its end.
    prefs->currentLevel = 5;
    flow->Load_GameScene();
    flow->Direct_LoadGameScene();
    Frames(3);
    // One error from each of the two load calls. Neither may open a loading popup or leave the
    // current level.
    EXPECT_EQ(logs.Count(LogLevel::Error, "No game scene for level 5"), 2);
    EXPECT_EQ(CountRoots("Loading"), 0);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_level");
    EXPECT_NE(Find<game::GameplayScript>(), nullptr);
}

TEST_F(GameManagerTest, AFailedLoadTakesTheLoadingPopupAway) {
    ASSERT_TRUE(Load("flow_menu"));
    // The added name lands at index 2, behind the two real levels, so level 2 passes the range
    // check and fails only in the load itself.
    flow->gameScenes.push_back("flow_missing");
    prefs->currentLevel = 2;
    LogCapture logs;
    flow->Load_GameScene();
    ASSERT_EQ(CountRoots("Loading"), 1);
    // Waits until the load handle is cleared and the popup is gone. The cap of 600 frames turns a
    // stuck load into a failed expectation instead of an endless loop.
    for (int i = 0; i < 600 && (flow->async || CountRoots("Loading")); ++i) Frames(1);
    EXPECT_EQ(CountRoots("Loading"), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene flow_missing could not be loaded, staying in flow_menu"));
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_menu");
}

} // namespace
