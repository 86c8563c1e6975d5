#include "engine/EngineFixture.h"

using namespace enginetest;
using Lines = std::vector<std::string>;

namespace {

// Notes its Update; napping makes it idle until it is woken.
class Napper : public engine::Component {
public:
    std::string label;
    int fixedSteps = 0;
    void Update() override { Recorder::Journal().push_back(label); }
    void FixedUpdate() override { ++fixedSteps; }
    void Nap() { SetUpdateIdle(true); }
    void Wake() { SetUpdateIdle(false); }
};

class UpdateIdle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world->types().Register<Napper>("Napper").Method("Wake", &Napper::Wake);
        for (const char* label : {"a", "b", "c", "d"}) {
            auto* n = world->CreateGameObject(label)->AddComponent<Napper>();
            n->label = label;
            nappers.push_back(n);
        }
    }
    // The components updated in one frame, in order.
    Lines Frame() {
        journal().clear();
        Frames(1);
        return journal();
    }
    std::vector<Napper*> nappers;
};

} // namespace

// The walk passes idle components by and keeps every one in its place, through holes left by
// destroyed ones, a disable while idle and components that nap before they first join.
TEST_F(UpdateIdle, IdleComponentsArePassedByUntilWokenInTheirPlace) {
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "d"}));
    nappers[1]->Nap();
    nappers[2]->Nap();
    EXPECT_EQ(Frame(), (Lines{"a", "d"}));
    world->Destroy(&nappers[0]->gameObject());
    Frames(1);
    nappers[2]->Wake();
    EXPECT_EQ(Frame(), (Lines{"c", "d"})) << "after the hole was closed";
    nappers[1]->SetEnabled(false);
    nappers[1]->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"c", "d"})) << "idle through a disable";
    nappers[1]->Wake();
    EXPECT_EQ(Frame(), (Lines{"c", "d", "b"})) << "re-enabled, it joined at the end";

    auto* late = world->CreateGameObject("e")->AddComponent<Napper>();
    late->label = "e";
    late->Nap();
    EXPECT_EQ(Frame(), (Lines{"c", "d", "b"})) << "napping before it first joins";
    late->Wake();
    EXPECT_EQ(Frame(), (Lines{"c", "d", "b", "e"}));
}

TEST_F(UpdateIdle, AnIdleComponentStillTakesItsPhysicsSteps) {
    nappers[0]->Nap();
    Frames(30);
    EXPECT_EQ(nappers[0]->fixedSteps, nappers[1]->fixedSteps);
    EXPECT_GT(nappers[0]->fixedSteps, 20);
}

TEST_F(UpdateIdle, ADelayedCallWakesAnIdleComponent) {
    nappers[3]->Nap();
    nappers[3]->Invoke("Wake", 0.1f);
    int frames = 0;
    while (Frame() == Lines{"a", "b", "c"} && frames < 60) ++frames;
    EXPECT_EQ(frames, 6) << "asleep until the call was due (0.1 s at 60 frames a second)";
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "d"}));
}
