#include "engine/EngineFixture.h"
#include "engine/core/EngineSystem.h"

using namespace enginetest;
using Lines = std::vector<std::string>;

namespace {

// Notes each phase of the frame it takes part in; destroys `doomed` in its first Update.
class PhaseLog : public engine::Component {
public:
    engine::Ref<engine::GameObject> doomed;

    void Note(const std::string& what) { Recorder::Journal().push_back("p:" + what); }
    void InputUpdate() override { Note("InputUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnTriggerEnter(engine::Collider&) override { Note("OnTriggerEnter"); }
    void Update() override {
        Note("Update");
        if (doomed) engine().Destroy(doomed.Get());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void Delayed() { Note("delayed call"); }
    engine::Routine Ticking(float seconds) {
        for (;;) {
            co_await engine::WaitForSeconds{seconds};
            Note("timed routine");
        }
    }
};

// The engine's hooks for input, rendering and the end of the frame.
class SystemLog : public engine::EngineSystem {
public:
    void OnFrameStart(engine::Engine&) override { Recorder::Journal().push_back("frame start"); }
    void OnInput(engine::Engine&) override { Recorder::Journal().push_back("input"); }
    void OnRender(engine::Engine&) override { Recorder::Journal().push_back("render"); }
    void OnFrameEnd(engine::Engine&) override { Recorder::Journal().push_back("frame end"); }
};

class FrameOrder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world->types()
            .Register<PhaseLog>("PhaseLog")
            .Field("doomed", &PhaseLog::doomed)
            .Method("Delayed", &PhaseLog::Delayed);
        ASSERT_TRUE(Load("frame_order")) << world->sceneManager().lastError();
        world->AddSystem(&systems);
        runner = Get<PhaseLog>("Runner");
        ASSERT_NE(runner, nullptr);
        journal().clear();
    }
    SystemLog systems;
    PhaseLog* runner = nullptr;
};

} // namespace

// Frames of 0.04 s hold two physics steps each; the delayed call and the routine are due in
// every frame, the trigger is entered in the first step and Doomed goes at the end of frame one.
// Input is read before the physics steps; delayed calls and routines run between Update and LateUpdate.
TEST_F(FrameOrder, EveryPhaseRunsInItsPlace) {
    runner->InvokeRepeating("Delayed", 0.04f, 0.04f);
    runner->StartCoroutine(runner->Ticking(0.04f));
    world->Frame(0.04);
    EXPECT_EQ(journal(), (Lines{"frame start", "input", "p:InputUpdate", "p:FixedUpdate", "p:OnTriggerEnter",
                                "p:FixedUpdate", "p:Update", "p:delayed call", "p:timed routine", "p:LateUpdate",
                                "render", "doomed:OnDisable", "doomed:OnDestroy", "frame end"}));
    for (int frame = 2; frame <= 3; ++frame) {
        journal().clear();
        world->Frame(0.04);
        EXPECT_EQ(journal(),
                  (Lines{"frame start", "input", "p:InputUpdate", "p:FixedUpdate", "p:FixedUpdate", "p:Update",
                         "p:delayed call", "p:timed routine", "p:LateUpdate", "render", "frame end"}))
            << "frame " << frame;
    }
}
