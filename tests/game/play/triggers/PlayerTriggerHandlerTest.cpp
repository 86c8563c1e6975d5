/*
 * Runs test levels step by step and checks what happens when the cube enters trigger volumes:
 * pickups pay, tagged volumes change the camera, the tween or the cube's box, air triggers take
 * the controls away, and the finish ends the run. A test loads its level, starts the run with
 * Tap() and steps until a position or a flag is reached. It then compares the totals, the run, the
 * HUD and the handler with what that stretch of track should have caused. Volumes added by a test
 * are set up before the tap, so they are complete when the cube arrives.
 */
#include "engine/physics/BoxCollider.h"
#include "game/play/PlayFixture.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/triggers/AirTrigger.h"
#include "game/play/triggers/CamViewChanger.h"
#include "game/play/triggers/PlayerTriggerHandler.h"

namespace {

using State = game::PlayerMovement::State;

class PlayerTriggerHandlerTest : public playtest::PlayTest {
protected:
    // Objects already queued for destruction are left out, so a taken pickup counts as gone even
    // while the world still lists it. With activeOnly, an object under a switched-off parent is
    // left out as well.
    int Count(const std::string& name, bool activeOnly = false) const {
        int n = 0;
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isDestroyQueued() && (!activeOnly || o->activeInHierarchy())) ++n;
        return n;
    }
};

TEST_F(PlayerTriggerHandlerTest, GoldPaysFiveEachAndAFourthDiamondLeavesThree) {
    prefs()->totalCoins = 40;
    Level("play_run");
    Tap();
    // The baseline is read after the tap, so the tap itself is not part of the difference of six:
    // two gold and four diamonds.
    const int sounds = audio().EffectsPlayed();
    // Two gold at x = -1.5 and -2.5, four diamonds from x = -4 to -7.
    ASSERT_TRUE(StepUntil([&] { return position().x < -8.0f; }));
    EXPECT_EQ(prefs()->totalCoins, 50);
    EXPECT_EQ(run()->curLevelDiamondsAchieved, 3);
    EXPECT_EQ(audio().EffectsPlayed(), sounds + 6) << "every pickup sounds, the fourth diamond too";
    EXPECT_EQ(Count("Sparkle", true), 6) << "an effect shown for each pickup";
    for (const char* name : {"Gold1", "Gold2", "Diamond0", "Diamond3"}) EXPECT_EQ(Count(name), 0) << name;
}

// One volume carries every data component; its tag alone picks the row that acts.
TEST_F(PlayerTriggerHandlerTest, EachTagActsByItsOwnRow) {
    using CamState = game::camera::CamState;
    // The first three fields set up the volume; the rest are the state expected afterwards. Where
    // a row should change nothing, the camera rests at speed 0.01 and the box stays 0.5 wide, as
    // for Untagged.
    struct Case {
        const char* tag;
        bool updateCamSpeed;
        game::CamViewChanger::CamState view;
        bool followStops;
        float pivotYaw;
        bool tweenMoves; // 0.25 s after the entry (random delay 0.1-0.2 s, fixed 0.4 s)
        CamState camState;
        float changePosSpeed;
        float boxSize;
    };
    using V = game::CamViewChanger::CamState;
    // The three CamViewChanger rows show that the speed changes only for CHANGEVIEW with
    // updateCamSpeed set: 0.01 becomes 0.02 there, but stays when the flag is off or the view is
    // DEFAULTVIEW.
    const Case cases[] = {
        {"StopCamFollow", false, V::CHANGEVIEW, true, 0, false, CamState::REST, 0.01f, 0.5f},
        {"EndPoint", false, V::CHANGEVIEW, false, 90, false, CamState::REST, 0.01f, 0.5f},
        {"RandomTween", false, V::CHANGEVIEW, false, 0, true, CamState::REST, 0.01f, 0.5f},
        {"FixedTween", false, V::CHANGEVIEW, false, 0, false, CamState::REST, 0.01f, 0.5f},
        {"CamViewChanger", true, V::CHANGEVIEW, false, 0, false, CamState::CHANGEVIEW, 0.02f, 0.5f},
        {"CamViewChanger", false, V::CHANGEVIEW, false, 0, false, CamState::CHANGEVIEW, 0.01f, 0.5f},
        {"CamViewChanger", true, V::DEFAULTVIEW, false, 0, false, CamState::DEFAULTVIEW, 0.01f, 0.5f},
        {"BoxSizeChanger", false, V::CHANGEVIEW, false, 0, false, CamState::REST, 0.01f, 0.3f},
        {"Untagged", false, V::CHANGEVIEW, false, 0, false, CamState::REST, 0.01f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.updateCamSpeed ? " with its speed" : ""));
        Restart();
        Level("play_tags");
        game::camera* cam = run()->camScript.Get();
        // Slow, and away from its default pose, so a change of view can be seen on its way.
        cam->changePosSpeed = cam->startingChangePosSpeed = 0.01f;
        engine::Transform& lens = cam->camTransform->transform();
        lens.SetPosition(lens.position() + engine::Vector3(0, 3, 0));
        engine::GameObject* volume = world->Instantiate(world->resources().LoadTemplate("Play/TagVolume"),
                                                        engine::Vector3(-1, 0.75f, 0), engine::Quaternion(1, 0, 0, 0));
        volume->SetTag(c.tag);
        auto* changer = volume->GetComponent<game::CamViewChanger>();
        changer->updateCamSpeed = c.updateCamSpeed;
        changer->camState = c.view;
        Tap();
        // Through the volume (the end point turns the cube's parent, and the cube with it).
        const engine::Transform& pivot = world->Find("Pivot")->transform();
        ASSERT_TRUE(StepUntil([&] { return position().x < -0.9f || pivot.eulerAngles().y != 0; }));
        // The wait falls between the two delays: a random one of at most 0.2 s is over, the fixed
        // 0.4 s is not. That is why enableMovement() is expected for RandomTween and not for
        // FixedTween.
        StepSeconds(0.25);
        EXPECT_EQ(!cam->target, c.followStops);
        EXPECT_NEAR(pivot.eulerAngles().y, c.pivotYaw, 0.01f);
        EXPECT_EQ(volume->GetComponent<game::TweenMovement>()->enableMovement(), c.tweenMoves);
        EXPECT_EQ(cam->camState, c.camState);
        EXPECT_FLOAT_EQ(cam->changePosSpeed, c.changePosSpeed);
        EXPECT_FLOAT_EQ(player()->GetComponent<engine::BoxCollider>()->size().x, c.boxSize);
    }
}

// A pickup with two trigger volumes is entered twice in one physics step; it pays once.
TEST_F(PlayerTriggerHandlerTest, GoldEnteredTwiceInOneStepPaysOnce) {
    prefs()->totalCoins = 40;
    Level("play_run");
    // x = -3.25 lies between the level's second gold at -2.5 and its first diamond at -4. The wait
    // below ends at -3.75, so three gold and no diamond are crossed.
    world->Instantiate(world->resources().LoadTemplate("Play/DoubleGold"), engine::Vector3(-3.25f, 0.75f, 0),
                       engine::Quaternion(1, 0, 0, 0));
    Tap();
    ASSERT_TRUE(StepUntil([&] { return position().x < -3.75f; }));
    EXPECT_EQ(Count("DoubleGold"), 0);
    // The level's two gold and this one make 55; paying for both volumes would make 60.
    EXPECT_EQ(prefs()->totalCoins, 40 + 3 * 5);
}

TEST_F(PlayerTriggerHandlerTest, AirTriggersBlockInputAndDeathThenGiveThemBack) {
    Level("play_air");
    Tap();
    // The upper track ends at x = -3, right after the first air trigger; the lower one is 3 below.
    ASSERT_TRUE(StepUntil([&] { return hud()->noInput; }, 100));
    EXPECT_TRUE(handler()->dontDieMode);
    // Both kinds of input are sent while noInput is set, and one step later the cube must still
    // head along neg_X.
    Tap();
    world->input().QueueKeyDown(engine::Key::A);
    Step();
    EXPECT_EQ(movement()->state, State::neg_X) << "taps and keys are ignored";

    // The height alone could be met while the cube is still falling, so the collision count is
    // needed too: it shows that the cube has landed.
    ASSERT_TRUE(StepUntil([&] { return position().y < -2.0f && handler()->totalCollisions > 0; }, 200));
    EXPECT_FALSE(handler()->died) << "the probe found no track within reach, but the cube is safe";

    ASSERT_TRUE(StepUntil([&] { return !hud()->noInput; }, 300));
    EXPECT_FALSE(handler()->dontDieMode);
    EXPECT_TRUE(world->Find("Environment/AirOut")->GetComponent<game::AirTrigger>()->hasTriggered);
    // The same kind of tap that was ignored above must now turn the cube, which shows that the
    // input really works again and not just that the flag was cleared.
    Tap();
    EXPECT_EQ(movement()->state, State::neg_Z) << "control is back";
    ASSERT_TRUE(StepUntil([&] { return handler()->died; }, 100)) << "and the cube is mortal again";
}

TEST_F(PlayerTriggerHandlerTest, TheLevelCompleteTriggerMakesTheCubeImmortalAndOpensTheCompletePopupAfterTwoSeconds) {
    Level("play_complete");
    Tap();
    // The wait accepts 100 or more; the next check then pins the progress to exactly 100 at the
    // moment of the trigger.
    ASSERT_TRUE(StepUntil([&] { return run()->currentProgress >= 100; }, 100));
    EXPECT_EQ(run()->currentProgress, 100);
    EXPECT_TRUE(handler()->dontUltraDieMode);
    EXPECT_TRUE(world->Find("Player")->GetComponent<game::PlayerTriggerHandler>()->finished());
    EXPECT_FALSE(run()->camScript->target);
    EXPECT_TRUE(game::GameManager::doNotShowPopup);
    EXPECT_TRUE(game::PlayerMovement::startMovement) << "the cube runs on";

    // Past the end: a late air trigger does nothing, and the wall at x = -8 cannot kill.
    StepSeconds(1.9);
    EXPECT_FALSE(Shown("LevelComplete"));
    EXPECT_FALSE(hud()->noInput);
    EXPECT_FALSE(world->Find("Environment/LateAir")->GetComponent<game::AirTrigger>()->hasTriggered);
    EXPECT_FALSE(handler()->died);
    // The two waits bracket the two-second delay: after 1.9 s no popup is open, after 2.1 s it is.
    StepSeconds(0.2);
    EXPECT_TRUE(Shown("LevelComplete"));
    EXPECT_EQ(run()->currentProgress, 100 + 1) << "a clock tick moved it on before the popup took over";
    // Five more seconds show that the protection does not lapse once the popup is open, which
    // would bring up the fail screen over it.
    StepSeconds(5);
    EXPECT_FALSE(handler()->died);
    EXPECT_FALSE(Shown("LevelFail"));
}

} // namespace
