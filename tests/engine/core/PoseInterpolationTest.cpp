#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/core/EngineSystem.h"

using namespace enginetest;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Runs along +X and yaws at a steady rate, every physics step, from the first step on.
class Spinner : public engine::Component {
public:
    float speed = 0;
    float degreesPerSecond = 0;
    void FixedUpdate() override {
        const float dt = engine().time().deltaTime();
        transform().SetPosition(transform().position() + Vector3(speed * dt, 0, 0));
        transform().SetRotation(engine::EulerDegrees({0, degreesPerSecond * dt, 0}) * transform().rotation());
    }
};

// Put somewhere else in one step now and then (every fifth), never moved in between.
class Placer : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override {
        if (++steps % 5 == 0) transform().SetPosition(transform().position() + Vector3(0, 0, 1));
    }
};

// What the render is given: the poses as the draw sees them.
class DrawnPoses : public engine::EngineSystem {
public:
    Vector3 runner{0}, eye{0}, placed{0};
    Quaternion runnerRotation{1, 0, 0, 0};
    void OnRender(engine::Engine& world) override {
        const engine::Transform& r = world.Find("Runner")->transform();
        runner = r.position();
        runnerRotation = r.rotation();
        eye = world.Find("Runner/Eye")->transform().position();
        placed = world.Find("Placed")->transform().position();
    }
};

class PoseInterpolationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world->types()
            .Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("degreesPerSecond", &Spinner::degreesPerSecond);
        world->types().Register<Placer>("Placer");
        ASSERT_TRUE(Load("drawn_poses"));
        world->AddSystem(&drawn);
    }
    void TearDown() override {
        world->RemoveSystem(&drawn);
        EngineTest::TearDown();
    }
    void Restart() {
        world->RemoveSystem(&drawn);
        world.reset();
        SetUp();
    }
    engine::Transform& runner() { return world->Find("Runner")->transform(); }
    // Where the runner is at game time t, as it runs from the clock's start.
    static Vector3 RunnerAt(double t) { return {static_cast<float>(3.0 * t), 1, 0}; }
    static Quaternion YawAt(double t) { return engine::EulerDegrees({0, static_cast<float>(90.0 * t), 0}); }

    DrawnPoses drawn;
};

// Frames of any length: the render draws the runner (position, rotation, and its child) where it
// is at the frame's time, between the physics steps, while the object itself keeps the last
// step's pose for everything else.
TEST_F(PoseInterpolationTest, TheRenderDrawsMovingObjectsAtTheFramesTimeAndThePhysicsPoseStays) {
    for (const double frame : {1.0 / 60, 1.0 / 144, 1.0 / 30}) {
        SCOPED_TRACE(frame);
        Restart();
        double worst = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1, frame);
            const engine::Time& clock = world->time();
            if (clock.fixedTimeAsDouble() < 0.05) continue; // two steps run: the motion is known
            const double t = clock.frameTime();
            worst = std::max(worst, static_cast<double>(glm::length(drawn.runner - RunnerAt(t))));
            EXPECT_NEAR(std::abs(glm::dot(drawn.runnerRotation, YawAt(t))), 1.0, 1e-5);
            EXPECT_NEAR(glm::length(drawn.eye - (drawn.runner + YawAt(t) * Vector3(0, 0, 1))), 0.0, 1e-4);
            // The scene object itself is where the last step put it.
            EXPECT_NEAR(glm::length(runner().position() - RunnerAt(clock.fixedTimeAsDouble())), 0.0, 1e-4);
        }
        EXPECT_LT(worst, 1e-4) << "drawn off the frame's time by up to " << worst / 3.0 * 1000 << " ms";
    }
}

// A frame that ends on a step's time draws that step's pose, to the bit.
TEST_F(PoseInterpolationTest, AtAStepsTimeTheDrawnPoseIsTheStepsPose) {
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.04); // two steps a frame, the frame ending on the second
        EXPECT_EQ(drawn.runner, runner().position());
        EXPECT_EQ(drawn.runnerRotation, runner().rotation());
        EXPECT_EQ(drawn.eye, world->Find("Runner/Eye")->transform().position());
    }
}

// An object put somewhere in one step, still before and after, is drawn where it was put: a jump
// is not carried on as if it were a motion.
TEST_F(PoseInterpolationTest, AnObjectPutSomewhereInOneStepIsDrawnWhereItIs) {
    for (int i = 0; i < 60; ++i) {
        Frames(1, 1.0 / 60);
        EXPECT_EQ(drawn.placed, world->Find("Placed")->transform().position()) << "frame " << i;
    }
}

} // namespace
