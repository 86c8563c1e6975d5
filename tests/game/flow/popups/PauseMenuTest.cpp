#include "engine/sound/AudioListener.h"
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
        run = Find<game::GameplayScript>();
        ASSERT_NE(run, nullptr);
        TapPlayArea();
        Seconds(1);
        musicAtPause = music().time();
        Tap("HUD/Pause");
        ASSERT_NE(Root("PauseMenu"), nullptr);
    }
    game::PlayerCollisionHandler* Guard() const { return run->player->GetComponent<game::PlayerCollisionHandler>(); }

    game::GameplayScript* run = nullptr;
    float musicAtPause = 0;
};

TEST_F(PauseMenuTest, PauseStopsTimeAndPlayGoesOnFromThere) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Play button");
        Restart();
        PauseARun();
        EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
        EXPECT_FALSE(Root("HUD")->activeSelf());
        EXPECT_TRUE(game::GameManager::doNotShowPopup);
        const engine::Vector3 cubeAtPause = run->player->transform().position();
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
        const auto before = movement->state;
        TapPlayArea();
        EXPECT_NE(movement->state, before);
        EXPECT_GT(music().time(), musicAtPause);
    }
}

TEST_F(PauseMenuTest, HomeLeavesTheLevelBehindTheLoadingPopup) {
    PauseARun();
    Tap("PauseMenu/Panel/Home");
    EXPECT_TRUE(Guard()->dontUltraDieMode);
    EXPECT_FALSE(run->camListner->enabled());
    EXPECT_EQ(CountRoots("Loading"), 1);
    EXPECT_EQ(CountRoots("PauseMenu"), 0);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != "flow_menu"; ++i) Frames(1);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_menu");
    EXPECT_EQ(CountRoots("Loading"), 0);
}

TEST_F(PauseMenuTest, RestartReloadsTheLevelAtOnce) {
    PauseARun();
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
    EXPECT_NEAR(music().time(), 0.5f, 0.05f) << "the first tap starts it from the beginning";
}

} // namespace
