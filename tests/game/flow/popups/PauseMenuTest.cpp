/*
 * Tests what the pause menu does to a running level: resuming it, leaving for the main menu,
 * restarting, and getting the level back when a scene cannot load. Each test first goes through
 * PauseARun, which enters the level, starts the cube and pauses it, leaving the run and the music
 * position in the fixture. The tests then compare time scale, cube position, music position and
 * open root objects with the state at the pause.
 */
#include "engine/sound/AudioListener.h"
#include "engine/ui/Canvas.h"
#include "game/flow/FlowTest.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"

namespace {

class PauseMenuTest : public flowtest::FlowTest {
protected:
    // A running cube, then the HUD's pause button.
    void PauseARun() {
        EnterLevel(0);
        // The pointer belongs to the level now loaded, so it must be looked up again after a
        // reload.
        run = Find<game::GameplayScript>();
        ASSERT_NE(run, nullptr);
        TapPlayArea();
        Seconds(1);
        // Read just before the tap, so that later checks can tell music that was held from music
        // that ran on or began again.
        musicAtPause = music().time();
        Tap("HUD/Pause");
        ASSERT_NE(Root("PauseMenu"), nullptr);
    }
    game::PlayerCollisionHandler* Guard() const { return run->player->GetComponent<game::PlayerCollisionHandler>(); }

    game::GameplayScript* run = nullptr;
    float musicAtPause = 0;
};

TEST_F(PauseMenuTest, PauseStopsTimeAndPlayGoesOnFromThere) {
    // The back key and the Play button must have the same effect, so both go through the same
    // checks, each on a new run.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Play button");
        Restart();
        PauseARun();
        EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
        EXPECT_FALSE(Root("HUD")->activeSelf());
        EXPECT_TRUE(game::GameManager::doNotShowPopup);
        const engine::Vector3 cubeAtPause = run->player->transform().position();
        // Two seconds are far more than the 0.05 allowed for the music below, so music that kept
        // playing would fail the check.
        Seconds(2);
        EXPECT_EQ(run->player->transform().position(), cubeAtPause);
        EXPECT_NEAR(music().time(), musicAtPause, 0.05f);

        if (backKey)
            BackKey();
        else
            Tap("PauseMenu/Panel/Play");
        Frames(1);
        EXPECT_EQ(CountRoots("PauseMenu"), 0);
        EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
        EXPECT_TRUE(Root("HUD")->activeSelf());
        EXPECT_FALSE(game::GameManager::doNotShowPopup);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_NEAR(music().time(), musicAtPause, 0.1f);

        // The next tap turns the running cube; the music is not restarted.
        auto* movement = run->player->GetComponent<game::PlayerMovement>();
        // Only a change of state is checked, because the direction the cube had at the pause does
        // not matter here.
        const auto before = movement->state;
        TapPlayArea();
        EXPECT_NE(movement->state, before);
        EXPECT_GT(music().time(), musicAtPause);
    }
}

TEST_F(PauseMenuTest, HomeLeavesTheLevelBehindTheLoadingPopup) {
    PauseARun();
    const engine::Vector3 cubeAtPause = run->player->transform().position();
    Tap("PauseMenu/Panel/Home");
    EXPECT_TRUE(Guard()->dontUltraDieMode);
    EXPECT_FALSE(run->camListner->enabled());
    EXPECT_EQ(CountRoots("Loading"), 1);
    EXPECT_FALSE(Root("PauseMenu")->GetComponent<engine::Canvas>()->enabled()) << "hidden under the loading popup";
    EXPECT_FALSE(music().isPlaying());
    // The level stands still while the menu loads.
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    // The reference turns false once the cube is destroyed, which ends the loop below when the
    // level is unloaded. Until then the cube must not move in any frame. The limit of 600 frames
    // keeps a load that never finishes from hanging the test.
    engine::Ref<engine::GameObject> cube = run->player;
    for (int i = 0; cube && i < 600; ++i) {
        EXPECT_EQ(cube->transform().position(), cubeAtPause);
        Frames(1);
    }
    for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != "flow_menu"; ++i) Frames(1);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_menu");
    EXPECT_EQ(CountRoots("Loading"), 0);
    EXPECT_EQ(CountRoots("PauseMenu"), 0);
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, ASceneThatCannotLoadGivesThePausedLevelBack) {
    struct Case {
        const char* label;
        const char* button;
        bool level; // the missing scene is the level's, else the menu's
    };
    for (const Case c : {Case{"Home", "Home", false}, Case{"Restart", "Restart", true}}) {
        SCOPED_TRACE(c.label);
        Restart();
        PauseARun();
        // The scene name is spoiled only after the level has been entered, since entering it needs
        // the real one.
        if (c.level)
            flow->gameScenes[0] = "flow_missing";
        else
            flow->menuScene = "flow_missing";
        const engine::Vector3 cubeAtPause = run->player->transform().position();
        Tap(std::string("PauseMenu/Panel/") + c.button);
        // These frames give the failed load time to be noticed and the loading popup time to go
        // away. The checks that follow are the reverse of those for a successful Home: canvas and
        // listener on again, and the guard's flag cleared.
        Frames(30);
        EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_level");
        ASSERT_EQ(CountRoots("PauseMenu"), 1);
        EXPECT_TRUE(Root("PauseMenu")->GetComponent<engine::Canvas>()->enabled());
        EXPECT_EQ(CountRoots("Loading"), 0);
        EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
        EXPECT_EQ(run->player->transform().position(), cubeAtPause);
        EXPECT_TRUE(run->camListner->enabled());
        EXPECT_FALSE(Guard()->dontUltraDieMode);
        // And it still answers: Play goes on with the run.
        Tap("PauseMenu/Panel/Play");
        Frames(1);
        EXPECT_EQ(CountRoots("PauseMenu"), 0);
        EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
        EXPECT_TRUE(Root("HUD")->activeSelf());
        Seconds(0.5);
        // A restored time scale alone would not show that the run goes on, so the cube must have
        // moved as well.
        EXPECT_NE(run->player->transform().position(), cubeAtPause);
    }
}

TEST_F(PauseMenuTest, RestartReloadsTheLevelAtOnce) {
    PauseARun();
    // This reference shows that the old run was really destroyed, while the plain pointer in the
    // fixture cannot tell and is fetched anew below.
    engine::Ref<game::GameplayScript> oldRun = run;
    Tap("PauseMenu/Panel/Restart");
    EXPECT_EQ(CountRoots("Loading"), 0);
    EXPECT_FALSE(oldRun);
    run = Find<game::GameplayScript>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->currentProgress, 0);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_level");
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    Frames(2);
    EXPECT_FALSE(game::GameManager::doNotShowPopup);
    EXPECT_FALSE(music().isPlaying()) << "the old run's track does not play on while the new run waits";
    TapPlayArea();
    Seconds(0.5);
    // One second had been played before the pause, so a position near 0.5 can only come from a
    // track that began again at zero.
    EXPECT_NEAR(music().time(), 0.5f, 0.05f) << "the first tap starts it from the beginning";
}

} // namespace
