#include "engine/EngineFixture.h"

using namespace enginetest;

namespace {

struct StepCase {
    const char* name;
    double frameTime;
    float timeScale;
    int frames;
    std::vector<int> stepsPerFrame; // the first frames' counts
    int totalSteps;
};

class FixedStepTable : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTable, PhysicsStepsPerFrame) {
    const StepCase& c = GetParam();
    auto* rec = world->CreateGameObject("R")->AddComponent<Recorder>();
    world->time().SetTimeScale(c.timeScale);
    std::vector<int> perFrame;
    for (int i = 0; i < c.frames; ++i) {
        const int before = rec->fixedUpdates;
        world->Frame(c.frameTime);
        perFrame.push_back(rec->fixedUpdates - before);
    }
    perFrame.resize(c.stepsPerFrame.size());
    EXPECT_EQ(perFrame, c.stepsPerFrame);
    EXPECT_EQ(rec->fixedUpdates, c.totalSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTable,
                         ::testing::Values(StepCase{"exact", 0.02, 1, 10, {1, 1, 1}, 10},
                                           StepCase{"sixty", 1.0 / 60, 1, 60, {0, 1, 1, 1, 1, 1, 0}, 50},
                                           StepCase{"thirty", 1.0 / 30, 1, 30, {1, 2, 2, 1, 2}, 50},
                                           StepCase{"slow", 0.05, 1, 4, {2, 3, 2, 3}, 10},
                                           StepCase{"stall_capped", 1.0, 1, 2, {16, 17}, 33},
                                           StepCase{"zero_frames", 0.0, 1, 5, {0, 0}, 0},
                                           StepCase{"paused", 1.0 / 60, 0, 30, {0, 0, 0}, 0},
                                           StepCase{"half_speed", 0.02, 0.5f, 10, {0, 1, 0, 1}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(EngineTest, ClockScalesAndStandsStillWhilePaused) {
    world->time().SetTimeScale(0.5f);
    Frames(10, 0.1);
    EXPECT_NEAR(world->time().time(), 0.5, 1e-6);
    EXPECT_NEAR(world->time().deltaTime(), 0.05, 1e-6);
    world->time().SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_NEAR(world->time().time(), 0.5, 1e-6);
    EXPECT_NEAR(world->time().unscaledTime(), 2.0, 1e-6);
    EXPECT_FLOAT_EQ(world->time().deltaTime(), 0);
}
