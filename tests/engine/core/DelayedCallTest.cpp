/*
 * Steps a world with fixed frame times and checks when Invoke calls and coroutines run, and in
 * what order. Waiter writes to a journal that the tests compare whole or watch for growth, so
 * lines from setup must be cleared before the part under test.
 */
#include "engine/EngineFixture.h"

using namespace enginetest;
using Lines = std::vector<std::string>;

namespace {

// Routines that note where they are.
class Waiter : public Recorder {
public:
    bool flag = false;
    // Passes through three kinds of wait in turn, with a note after each so a test sees which one
    // ended. The number in the note is the wait in tenths of a second: 0.1 gives "after 1".
    engine::Routine Seconds(float s) {
        Note("begin");
        co_await engine::WaitForSeconds{s};
        Note("after " + std::to_string(static_cast<int>(s * 10)));
        co_await engine::NextFrame{};
        Note("next frame");
        // The lambda captures this, so the routine must not outlive its Waiter.
        co_await engine::WaitUntil{[this] { return flag; }};
        Note("flag");
    }
    engine::Routine Child() {
        co_await engine::WaitForSeconds{0.2f};
        Note("child done");
    }
    engine::Routine Parent() {
        co_await Child();
        Note("parent resumed");
    }
};

class DelayedCalls : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world->types().RegisterDerived<Waiter, Recorder>("Waiter");
        waiter = world->CreateGameObject("W")->AddComponent<Waiter>();
        waiter->label = "w";
        // FramesUntilNote takes any new line as the awaited event, so notes made each frame would
        // end its count at 1.
        waiter->noteFrames = false;
        journal().clear();
    }
    // Runs frames until the journal gains a line; returns the frame count it took, or -1.
    int FramesUntilNote(int limit, double dt) {
        const size_t before = journal().size();
        for (int i = 1; i <= limit; ++i) {
            world->Frame(dt);
            if (journal().size() > before) return i;
        }
        return -1;
    }
    Waiter* waiter = nullptr;
};

} // namespace

TEST_F(DelayedCalls, InvokeRunsInScaledTime) {
    world->time().SetTimeScale(0.5f);
    waiter->Invoke("Mark", 0.5f);
    EXPECT_TRUE(waiter->IsInvoking("Mark"));
    // 0.5 s of game time at half speed is ten frames of 0.1 s.
    EXPECT_EQ(FramesUntilNote(20, 0.1), 10);
    EXPECT_FALSE(waiter->IsInvoking("Mark"));
}

TEST_F(DelayedCalls, PauseHoldsDelayedCallsAndRoutines) {
    waiter->Invoke("Mark", 0.1f);
    waiter->StartCoroutine(waiter->Seconds(0.1f));
    // Drops the begin note, which the routine writes as soon as it is started.
    journal().clear();
    world->time().SetTimeScale(0);
    EXPECT_EQ(FramesUntilNote(30, 0.1), -1);
    world->time().SetTimeScale(1);
    Frames(1, 0.1);
    EXPECT_EQ(journal(), (Lines{"w:Mark", "w:after 1"})) << "delayed calls run before routines";
}

TEST_F(DelayedCalls, RepeatingAndCancelledCalls) {
    // MarkWith, due at 0.15, waits for the first frame past that time, at 0.2, and leaves the line
    // w:Mark0 between the first two Marks.
    waiter->InvokeRepeating("Mark", 0.1f, 0.2f);
    waiter->Invoke("MarkWith", 0.15f);
    Frames(6, 0.1); // t = 0.6: Mark at 0.1, 0.3, 0.5; MarkWith at 0.2
    EXPECT_EQ(journal(), (Lines{"w:Mark", "w:Mark0", "w:Mark", "w:Mark"}));
    waiter->CancelInvoke("Mark");
    journal().clear();
    // Uncancelled, Mark would be due again at 0.7 and 0.9 within these frames.
    Frames(5, 0.1);
    EXPECT_TRUE(journal().empty());

    engine::LogCapture log;
    waiter->Invoke("NoSuchMethod", 0);
    Frames(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Trying to Invoke method: Waiter.NoSuchMethod couldn't be called."));
}

TEST_F(DelayedCalls, DelayedCallsDieWithTheirOwner) {
    waiter->Invoke("Mark", 0.5f);
    world->Destroy(&waiter->gameObject());
    Frames(10, 0.1);
    EXPECT_EQ(journal(), (Lines{"w:OnDisable", "w:OnDestroy"}));
}

TEST_F(DelayedCalls, RoutineWaitsInScaledTimeThenFramesThenPredicate) {
    world->time().SetTimeScale(2);
    waiter->StartCoroutine(waiter->Seconds(1.0f));
    EXPECT_EQ(journal(), (Lines{"w:begin"})) << "a routine runs to its first wait at once";
    journal().clear();
    // These checks follow the waits of Seconds: ten frames of 0.05 s at scale 2 for the 1.0 s, one
    // for NextFrame, no note in five frames while flag is false, then one frame once it is set.
    EXPECT_EQ(FramesUntilNote(100, 0.05), 10) << "one game second at double speed";
    EXPECT_EQ(FramesUntilNote(5, 0.05), 1);
    EXPECT_EQ(FramesUntilNote(5, 0.05), -1);
    waiter->flag = true;
    EXPECT_EQ(FramesUntilNote(5, 0.05), 1);
    EXPECT_EQ(world->runningRoutineCount(), 0);
}

TEST_F(DelayedCalls, NestedRoutineResumesItsParent) {
    waiter->StartCoroutine(waiter->Parent());
    // The 0.6 s in all are enough for the child's 0.2 s wait; the parent goes on only after the
    // child has finished.
    Frames(30, 0.02);
    EXPECT_EQ(journal(), (Lines{"w:child done", "w:parent resumed"}));
}

TEST_F(DelayedCalls, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    waiter->StartCoroutine(waiter->Seconds(0.1f));
    // Switching the object off ends the routine for good: switching it on again does not revive
    // it, though the 2 s of frames below run far past its 0.1 s wait.
    waiter->gameObject().SetActive(false);
    waiter->gameObject().SetActive(true);
    EXPECT_EQ(Of("w"), (Lines{"begin", "OnDisable", "OnEnable"}));
    journal().clear();
    Frames(20, 0.1);
    for (const auto& line : journal()) EXPECT_EQ(line.find("after"), std::string::npos) << line;
    EXPECT_EQ(world->runningRoutineCount(), 0);

    waiter->StartCoroutine(waiter->Seconds(0.5f));
    world->Destroy(&waiter->gameObject());
    Frames(20, 0.1);
    for (const auto& line : journal()) EXPECT_EQ(line.find("after"), std::string::npos) << line;
    EXPECT_EQ(world->runningRoutineCount(), 0);
}
