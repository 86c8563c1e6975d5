/*
 * Plays short runs to check what kills the cube and what a death changes: the cube count, the run
 * timer, the camera target, the music, the movement gate and the popup that follows. The cube dies
 * either on an obstacle or when a downward probe finds no track after it has left the ground. The
 * tests tell these apart by the gate, which an obstacle closes and a fall leaves open. Many checks
 * count frames, so they depend on the fixture's fixed step of 0.02 s.
 */
#include "game/play/PlayFixture.h"

namespace {

class PlayerCollisionHandlerTest : public playtest::PlayTest {};

TEST_F(PlayerCollisionHandlerTest, FallingOffTheTrackKillsThroughTheGroundProbeWithTheGateLeftOpen) {
    Level("play_run");
    Tap();
    const int cubes = prefs()->totalCubes;
    // Running along the blocks never starts the probe.
    ASSERT_TRUE(StepUntil([&] { return position().x < -20.0f; }));
    EXPECT_FALSE(handler()->died);
    EXPECT_GE(handler()->totalCollisions, 1);

    // The track ends at x = -29.
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 200));
    EXPECT_LT(position().x, -29.0f);
    EXPECT_TRUE(game::PlayerMovement::startMovement) << "the cube keeps sliding as it falls";
    EXPECT_EQ(prefs()->totalCubes, cubes - 1);
    EXPECT_FALSE(run()->startTimer);
    // The camera loses its target on death, so it stops following while the cube falls on.
    EXPECT_FALSE(run()->camScript->target);
    EXPECT_FALSE(music()->isPlaying());
    const float x = position().x;
    Step(10);
    // Ten steps are 0.2 s, and moving more than half a unit in that time shows that the cube is
    // still being driven forward.
    EXPECT_LT(position().x, x - 0.5f);
}

// Off the end of the track (its top at y = 0.5, the cube's centre at 0.75) the probe casts 3.0
// units straight down from the cube and looks at the first collider only.
TEST_F(PlayerCollisionHandlerTest, TheProbeTakesTheFirstHitWithinThreeUnits) {
    struct Floor {
        float top;
        int layer;
    };
    struct Case {
        const char* what;
        std::vector<Floor> floors;
        bool dies;
    };
    // From the cube's centre at 0.75 the probe reaches down to -2.25. A track top at -1.8 is
    // within reach and one at -2.8 is not. In the third case the plain collider at -0.8 is hit
    // first and hides the track below it, so the cube dies.
    const Case cases[] = {
        {"track 2.5 below the cube", {{-1.8f, 9}}, false},
        {"track 3.5 below the cube", {{-2.8f, 9}}, true},
        {"a plain collider above the track", {{-0.8f, 0}, {-1.8f, 9}}, true},
        {"nothing", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Level("play_run");
        for (const Floor& f : c.floors) {
            // The position given is the floor's centre, half a unit below its top: a top at -1.8
            // is placed at y = -2.3.
            engine::GameObject* floor =
                world->Instantiate(world->resources().LoadTemplate("Play/ProbeFloor"),
                                   engine::Vector3(-36, f.top - 0.5f, 0), engine::Quaternion(1, 0, 0, 0));
            floor->SetLayer(f.layer);
        }
        Tap();
        ASSERT_TRUE(StepUntil([&] { return position().x < -29.25f; }, 1000)) << "off the end";
        // 75 steps, long enough for the grace time to run out and the probe to decide.
        StepSeconds(1.5);
        EXPECT_EQ(handler()->died, c.dies);
    }
}

TEST_F(PlayerCollisionHandlerTest, ProbeWaitsForTheGraceTimeAfterTheLastTrackContact) {
    Level("play_run");
    Tap();
    Step(5);
    Tap(); // onto neg_Z: off the 2-unit-wide track after about 0.19 s
    // Waits for the last track contact to end, which is the moment the grace time is counted from.
    ASSERT_TRUE(StepUntil([&] { return handler()->totalCollisions <= 0; }, 50));
    Step(8); // 0.16 s of the 0.2 s grace
    EXPECT_FALSE(handler()->died);
    // Together with the 8 steps before, death has to come between 0.16 s and 0.36 s after the last
    // contact.
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 10));
}

TEST_F(PlayerCollisionHandlerTest, AnObstacleKillsWithOneHitSoundAndStopsTheCube) {
    Level("play_obstacle");
    Tap();
    // Read after the tap, so that a sound made by starting the run is not counted as the hit.
    const int before = audio().EffectsPlayed();
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 100));
    EXPECT_EQ(audio().EffectsPlayed(), before + 1);
    EXPECT_FALSE(game::PlayerMovement::startMovement) << "an obstacle closes the gate";
    EXPECT_NEAR(position().x, -3.5f, 0.15f);
    Step(60);
    EXPECT_EQ(audio().EffectsPlayed(), before + 1) << "no second hit sound after death";
}

// Protected, the cube strikes the obstacle with its hit sound and lives.
TEST_F(PlayerCollisionHandlerTest, AProtectedCubeSurvivesAnObstacleButHearsIt) {
    for (const bool ultra : {false, true}) {
        SCOPED_TRACE(ultra ? "dontUltraDieMode" : "dontDieMode");
        Restart();
        Level("play_obstacle");
        (ultra ? handler()->dontUltraDieMode : handler()->dontDieMode) = true;
        const int cubes = prefs()->totalCubes;
        const int before = audio().EffectsPlayed();
        Tap();
        ASSERT_TRUE(StepUntil([&] { return audio().EffectsPlayed() > before; }, 100)) << "the hit sounds";
        StepSeconds(1);
        EXPECT_FALSE(handler()->died);
        EXPECT_EQ(prefs()->totalCubes, cubes);
        EXPECT_TRUE(game::PlayerMovement::startMovement) << "the gate stays open";
        EXPECT_TRUE(run()->startTimer);
    }
}

TEST_F(PlayerCollisionHandlerTest, WithNoCubesLeftADeathLeavesZero) {
    // A death normally takes one cube, so starting from zero shows that the count stops there and
    // does not become -1.
    prefs()->totalCubes = 0;
    Level("play_obstacle");
    Tap();
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 100));
    EXPECT_EQ(prefs()->totalCubes, 0);
}

TEST_F(PlayerCollisionHandlerTest, ADeathOpensTheFailPopupAfterTwoSecondsOrTryAgainOutsideALevel) {
    struct Case {
        const char* scene;
        const char* popup;
        const char* other;
    };
    for (const Case c :
         {Case{"play_obstacle", "LevelFail", "TryAgain"}, Case{"play_practice", "TryAgain", "LevelFail"}}) {
        SCOPED_TRACE(c.scene);
        Level(c.scene);
        Tap();
        ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 1000));
        EXPECT_FALSE(hud()->gameObject().activeSelf()) << "the HUD goes when the run ends";
        // 1.9 s and then another 0.2 s bracket the delay of two seconds: no popup after 95 steps,
        // the popup after 105.
        StepSeconds(1.9);
        EXPECT_FALSE(Shown(c.popup));
        StepSeconds(0.2);
        EXPECT_TRUE(Shown(c.popup));
        EXPECT_FALSE(Shown(c.other));
    }
}

TEST_F(PlayerCollisionHandlerTest, ADeathWhilePausedOpensNothing) {
    Level("play_obstacle");
    Tap();
    Step(10);
    Key(engine::Key::Escape);
    ASSERT_TRUE(Shown("PauseMenu"));
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    // Called directly, because with the time scale at zero the cube does not travel on to the
    // obstacle.
    handler()->Die(false); // as a contact reported in the paused frame would
    EXPECT_TRUE(handler()->died);
    world->time().SetTimeScale(1); // even with time running again
    // Longer than the two-second delay, so a popup that was merely postponed by the pause would
    // have appeared by now.
    StepSeconds(3);
    EXPECT_FALSE(Shown("LevelFail"));
}

} // namespace
