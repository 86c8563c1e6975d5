/*
 * Checks a timer that waits DelayTime and then acts on an object or loads a scene, depending on
 * its state. The tests change the timer of the motion_timer scene and run frames of 0.02 s, one
 * physics step each, so the moment of an action can be told to the step. Actions on the object
 * come round again after every delay, while the scene load and the error messages happen once.
 */
#include "game/GameFixture.h"
#include "game/play/decor/CallAfterTime.h"

namespace {

using engine::LogLevel;
using engine::Vector3;
using State = game::CallAfterTime::State;

constexpr double kStep = 0.02; // one physics step per frame

class CallAfterTimeTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_timer"));
        timer = world->Find("Timer")->GetComponent<game::CallAfterTime>();
        thing = world->Find("Thing");
    }
    // Game time of the first physics step in which `thing` is no longer `active`, or -1.
    double StepWhenActiveIs(bool active, double limit = 3.0) {
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            Frames(1, kStep);
            // With one step to a frame, fixedTime is the time of the very step that changed the
            // object, so no rounding to frames gets in.
            if (thing->activeSelf() == active) return world->time().fixedTime();
        }
        return -1;
    }
    // Counts root objects that stand unrotated at the timer's place, (4, 0, 1). The original, the
    // timer itself and objects about to be destroyed do not count as copies.
    int CopiesAtTheTimer() const {
        int n = 0;
        for (const auto& o : world->objects()) {
            if (o.get() == thing || o->isDestroyQueued()) continue;
            const bool here = glm::length(o->transform().position() - Vector3(4, 0, 1)) < 1e-6f;
            const bool upright =
                std::abs(glm::dot(o->transform().rotation(), engine::Quaternion(1, 0, 0, 0))) > 0.99999f;
            if (here && upright && o->transform().parent() == nullptr && o->name() != "Timer") ++n;
        }
        return n;
    }

    game::CallAfterTime* timer = nullptr;
    engine::GameObject* thing = nullptr;
};

TEST_F(CallAfterTimeTest, OtherWritesItsErrorOnceAndDoesNothingElse) {
    engine::LogCapture log;
    // This is 3 s, several times the scene's delay of 0.5 s, so an error repeated with every delay
    // would be counted more than once.
    Frames(150, kStep);
    EXPECT_EQ(log.Count(LogLevel::Error, "None of the cases ran in CallAfterTime Script"), 1);
    EXPECT_TRUE(thing->activeSelf());
    EXPECT_EQ(CopiesAtTheTimer(), 0);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "motion_timer");
}

TEST_F(CallAfterTimeTest, ActsInTheFirstStepAtOrAfterItsDueTime) {
    // The clock starts with the first frame's 0.02 s, so the due time is 0.02 + DelayTime.
    struct Case {
        float delay;
        double step;
    };
    // A delay of 0.51 is due at 0.53, between the steps at 0.52 and 0.54, so the later one acts. A
    // delay of zero is already due in the first step.
    for (const Case c : {Case{0.5f, 0.52}, Case{0.51f, 0.54}, Case{0.0f, 0.02}}) {
        SCOPED_TRACE(c.delay);
        Restart();
        timer->state = State::DEACTIVATE_OBJ;
        timer->DelayTime = c.delay;
        EXPECT_NEAR(StepWhenActiveIs(false), c.step, 1e-5);
    }
}

TEST_F(CallAfterTimeTest, ObjectActionsComeRoundAgainEveryDelay) {
    struct Case {
        State state;
        bool actionLeaves; // the state of `thing` after the action
    };
    for (const Case c : {Case{State::DEACTIVATE_OBJ, false}, Case{State::ACTIVATE_OBJ, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Restart();
        timer->state = c.state;
        thing->SetActive(!c.actionLeaves);
        // The clock starts at 0.02, so the first round is measured like the others: the actions
        // come at 0.52, 1.02 and 1.52.
        double last = 0.02;
        for (int round = 0; round < 3; ++round) {
            const double at = StepWhenActiveIs(c.actionLeaves);
            EXPECT_NEAR(at - last, 0.5, 1e-5) << "round " << round;
            last = at;
            // The action has to be undone by hand, or the next search would find the wanted state
            // after one frame and measure 0.02 s.
            thing->SetActive(!c.actionLeaves);
        }
    }
}

TEST_F(CallAfterTimeTest, InstantiateMakesACopyAtTheTimerEveryDelay) {
    timer->state = State::INSTANTIATE_OBJ_NonStop;
    Frames(25, kStep); // 0.50 s
    EXPECT_EQ(CopiesAtTheTimer(), 0);
    // The 26th frame reaches 0.52 s, when the first copy is due.
    Frames(1, kStep);
    EXPECT_EQ(CopiesAtTheTimer(), 1);
    Frames(25, kStep); // 1.02 s
    EXPECT_EQ(CopiesAtTheTimer(), 2);
    EXPECT_EQ(thing->transform().position(), Vector3(0, 0, 0));
}

TEST_F(CallAfterTimeTest, CallSceneLoadsTheNamedSceneOnce) {
    int loads = 0;
    // The listener joins after motion_timer has loaded, so it counts only loads that follow.
    world->sceneManager().AddSceneLoadedListener([&loads](const std::string&) { ++loads; });
    timer->state = State::CALLSCENE;
    timer->sceneName = "motion_landing";
    Frames(40, kStep);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "motion_landing");
    EXPECT_NE(world->Find("Landed"), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST_F(CallAfterTimeTest, CallSceneWithoutANameComplainsOnce) {
    engine::LogCapture log;
    timer->state = State::CALLSCENE;
    Frames(150, kStep);
    EXPECT_EQ(log.Count(LogLevel::Error, "Please Enter the Scene Name to be loaded In SCENENAME string"), 1);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "motion_timer");
    // The flag is set although no scene was loaded, in keeping with the single message over 3 s.
    EXPECT_TRUE(timer->methodCalled());
}

} // namespace
