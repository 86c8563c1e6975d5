/*
 * Checks two spinning components. Rotate turns by frame time, 100 degrees a second in this scene,
 * so the angle does not depend on the frame rate. RotateAlways turns by its speed in each physics
 * step, one degree in this scene, however the steps are spread over frames. The tests compare the
 * object's rotation with a product of quaternions built by Turn.
 */
#include "game/GameFixture.h"
#include "game/play/decor/Rotate.h"
#include "game/play/decor/RotateAlways.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class RotateTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("motion_decor"));
    }
    static Quaternion Turn(float degrees, const Vector3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
    // A quaternion and its negative are the same rotation, hence the absolute value. The threshold
    // lets through a difference of about 0.16 degrees.
    static bool Same(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 0.999999f; }
};

TEST_F(RotateTest, DegreesPerSecondAtAnyFrameRate) {
    struct Case {
        double dt;
        bool right;
        Vector3 axis;
    };
    for (const Case c : {Case{1.0 / 30, false, engine::kUp}, Case{1.0 / 120, false, engine::kUp},
                         Case{1.0 / 30, true, engine::kRight}, Case{1.0 / 120, true, engine::kRight}}) {
        SCOPED_TRACE(c.dt);
        Restart();
        auto* rotate = world->Find("Spinner")->GetComponent<game::Rotate>();
        rotate->right = c.right;
        // After this turn the object's own axes no longer match the world's. The expected value
        // has the spin on the right of the product, which means about the object's own axis.
        rotate->transform().SetLocalRotation(Turn(90, engine::kForward)); // the axis is the object's own
        Seconds(0.9, c.dt);
        EXPECT_TRUE(Same(rotate->transform().localRotation(), Turn(90, engine::kForward) * Turn(90, c.axis)));
    }
}

// The turn of one frame is kept while frames keep their length; a new frame rate or axis turns by
// the new step at once.
TEST_F(RotateTest, ANewFrameRateOrAxisMidwayTurnsByTheNewStep) {
    auto* rotate = world->Find("Spinner")->GetComponent<game::Rotate>();
    rotate->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    Seconds(0.5, 1.0 / 30);
    rotate->right = true;
    // A turn kept from the frames of 1/30 s would be four times too large here and give 200
    // degrees where 50 are due.
    Seconds(0.5, 1.0 / 120);
    EXPECT_TRUE(Same(rotate->transform().localRotation(), Turn(50, engine::kUp) * Turn(50, engine::kRight)));
    // Now only the frame length changes while the axis stays, so the two reasons for a new step
    // are tried separately as well.
    Seconds(0.5, 1.0 / 60);
    EXPECT_TRUE(Same(rotate->transform().localRotation(),
                     Turn(50, engine::kUp) * Turn(50, engine::kRight) * Turn(50, engine::kRight)));
}

TEST_F(RotateTest, RotateAlwaysTurnsItsSpeedEveryPhysicsStep) {
    struct Case {
        double dt;
        int frames;
    };
    // One second is fifty steps, whether they come one or five to a frame.
    for (const Case c : {Case{0.02, 50}, Case{0.1, 10}}) {
        SCOPED_TRACE(c.dt);
        Restart();
        auto* spin = world->Find("Tumbler")->GetComponent<game::RotateAlways>();
        spin->yRotation = true;
        // At 0.1 s a frame holds five steps, so ten frames make the same fifty steps and 50
        // degrees.
        Frames(c.frames, c.dt);
        EXPECT_TRUE(Same(spin->transform().localRotation(), Turn(50, engine::kUp)));
    }
}

TEST_F(RotateTest, RotateAlwaysTakesANewSpeedAtOnce) {
    auto* spin = world->Find("Tumbler")->GetComponent<game::RotateAlways>();
    spin->yRotation = true;
    Frames(10, 0.02);
    spin->speed = 3;
    Frames(10, 0.02);
    // Ten steps of 1 degree and ten of 3 degrees make 40.
    EXPECT_TRUE(Same(spin->transform().localRotation(), Turn(40, engine::kUp)));
}

TEST_F(RotateTest, RotateAlwaysTurnsXThenYThenZ) {
    auto* spin = world->Find("Tumbler")->GetComponent<game::RotateAlways>();
    // The angle has to be large for the order to matter. With 1 degree about each axis the two
    // orders would differ by less than Same can tell.
    spin->speed = 30;
    spin->xRotation = spin->yRotation = spin->zRotation = true;
    Frames(1, 0.02);
    const Quaternion expected = Turn(30, engine::kRight) * Turn(30, engine::kUp) * Turn(30, engine::kForward);
    EXPECT_TRUE(Same(spin->transform().localRotation(), expected));
    EXPECT_FALSE(Same(spin->transform().localRotation(),
                      Turn(30, engine::kForward) * Turn(30, engine::kUp) * Turn(30, engine::kRight)));
}

TEST_F(RotateTest, RotateAlwaysStandsStillWithoutSteps) {
    auto* spin = world->Find("Tumbler")->GetComponent<game::RotateAlways>();
    spin->yRotation = true;
    // With the time scale at zero no physics steps run, so a turn that is counted per step stops
    // too.
    world->time().SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(Same(spin->transform().localRotation(), Quaternion(1, 0, 0, 0)));
}

} // namespace
