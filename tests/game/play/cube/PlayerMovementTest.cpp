#include <cmath>

#include "engine/core/EngineSystem.h"
#include "game/play/PlayFixture.h"
#include "game/play/cube/LevelBuilder.h"

namespace {

using engine::Vector3;
using State = game::PlayerMovement::State;

class PlayerMovementTest : public playtest::PlayTest {};

TEST_F(PlayerMovementTest, StandsStillUntilTheFirstTapWhichStartsCubeClockAndMusicWithoutTurning) {
    Level("play_run");
    const Vector3 start = position();
    Step(30);
    // The comparison is exact, so even the smallest drift or a bit of gravity during the thirty
    // steps would fail it.
    EXPECT_EQ(position(), start);
    EXPECT_FALSE(game::PlayerMovement::startMovement);
    EXPECT_TRUE(body()->isKinematic());
    EXPECT_FALSE(music()->isPlaying());

    Tap();
    EXPECT_TRUE(game::PlayerMovement::startMovement);
    EXPECT_FALSE(hud()->firstTap);
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_TRUE(run()->startTimer);
    EXPECT_TRUE(music()->isPlaying());
    // A margin of 0.03 s allows for the one step of 0.02 s that may pass after the tap.
    EXPECT_NEAR(music()->time(), 0.0f, 0.03f);
    EXPECT_EQ(movement()->state, State::neg_X) << "the first tap does not turn";

    Step(25); // 0.5 s at speed 4
    // At speed 4 the cube covers 2 units in 0.5 s. The margin of 0.1 is just over the 0.08 units
    // of a single step.
    EXPECT_NEAR(position().x, start.x - 2.0f, 0.1f);
    EXPECT_NEAR(position().z, start.z, 1e-4f);
}

TEST_F(PlayerMovementTest, LaterTapsAlternateBetweenTheTwoTrackAxesAndTurnTheCharacterHolder) {
    Level("play_run");
    engine::Transform& holder = world->Find("Player/Holder")->transform();
    Tap();
    struct Turn {
        State state;
        bool isforward;
        float yaw;
    };
    // The tap before the loop only starts the run, so the first entry is the first real turn. The
    // third entry repeats it to show that the taps toggle between two states.
    for (const Turn t : {Turn{State::neg_Z, false, -90}, Turn{State::neg_X, true, 0}, Turn{State::neg_Z, false, -90}}) {
        const Vector3 before = position();
        Tap();
        EXPECT_EQ(movement()->state, t.state);
        EXPECT_EQ(movement()->isforward, t.isforward);
        // The dot product of two unit quaternions is 1 when they are equal and -1 for the same
        // rotation with opposite sign, so this check pins the sign too.
        EXPECT_NEAR(glm::dot(holder.rotation(), engine::EulerDegrees({0, t.yaw, 0})), 1.0f, 1e-5f);
        Step();
        const Vector3 moved = position() - before;
        if (t.state == State::neg_Z)
            EXPECT_LT(moved.z, 0);
        else
            EXPECT_LT(moved.x, 0);
    }
    EXPECT_EQ(player()->transform().rotation(), engine::Quaternion(1, 0, 0, 0)) << "the cube itself never turns";
}

TEST_F(PlayerMovementTest, ShowsTheChosenCharacterAndTheExtraEffectOnlyForCharacterTwo) {
    struct Case {
        int chosen;
        const char* shown;
        bool effect;
        bool warns;
    };
    for (const Case c : {Case{0, "Char0", false, false}, Case{1, "Char1", false, false}, Case{2, "Char2", true, false},
                         Case{7, "Char0", false, true}}) {
        SCOPED_TRACE(c.chosen);
        // The capture has to exist before the level loads, because the warning about an unknown
        // character is looked for in the log of that load.
        engine::LogCapture logs;
        prefs()->curCharacter = c.chosen;
        Level("play_run");
        // Each name must be found exactly when it is the expected one, so a second character left
        // under the holder fails as surely as a missing one.
        for (const char* name : {"Char0", "Char1", "Char2"})
            EXPECT_EQ(world->Find(std::string("Player/Holder/") + name) != nullptr, std::string(name) == c.shown)
                << name;
        EXPECT_EQ(world->Find("Player/Holder/Effect") != nullptr, c.effect);
        EXPECT_EQ(logs.Contains(engine::LogLevel::Warning,
                                "PlayerMovement: no character " + std::to_string(c.chosen) + ", showing character 0"),
                  c.warns);
    }
}

TEST_F(PlayerMovementTest, TurnsDropAMarkerOnlyWhenAskedToAndTheMarkerTurnsTheCubeAfterADelay) {
    Level("play_run");
    auto markers = [&] {
        int n = 0;
        // Objects queued for destruction can still be in the list, so they are left out of the
        // count.
        for (const auto& o : world->objects())
            if (o->name() == "TurnMarker" && !o->isDestroyQueued()) ++n;
        return n;
    };
    Tap();
    // The second tap makes a real turn to neg_Z, so the count of zero speaks for the switch and
    // not for a missing turn.
    Tap();
    EXPECT_EQ(markers(), 0) << "createTempCube is off";

    movement()->createTempCube = true;
    Tap(); // back to neg_X, a marker under the cube
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(movement()->state, State::neg_X);
    // The marker, entered by the cube, turns it again 0.2 s later.
    Step(5);
    EXPECT_EQ(movement()->state, State::neg_X);
    // The five steps above cover 0.1 s, half of the marker's delay. Twenty more give 0.4 s, ample
    // for the remaining 0.1 s.
    EXPECT_TRUE(StepUntil([&] { return movement()->state == State::neg_Z; }, 20));
}

TEST_F(PlayerMovementTest, AMarkerOnTheTrackTurnsTheCubeOnceEachEntry) {
    Level("play_marker");
    Tap();
    // The cube enters the marker at x = -1.5 and turns 0.2 s (0.8 units) later.
    ASSERT_TRUE(StepUntil([&] { return movement()->state == State::neg_Z; }, 60));
    // At speed 4 the delay adds 0.8 units to the entry at -1.5, which gives -2.3. The margin is a
    // little under two steps of 0.08 units.
    EXPECT_NEAR(position().x, -2.3f, 0.15f);
    // Fifty steps last 1 s, five times the delay, so a second turn from the same entry would show
    // up here.
    Step(50);
    EXPECT_EQ(movement()->state, State::neg_Z) << "left the marker behind: no further turn";
}

TEST_F(PlayerMovementTest, ResetStopsTheCubeAndPicksTheSavedSide) {
    Level("play_run");
    Tap();
    Step(5);
    for (const bool side : {true, false}) {
        SCOPED_TRACE(side);
        movement()->ResetMovement(side);
        EXPECT_FALSE(game::PlayerMovement::startMovement);
        EXPECT_EQ(movement()->state, side ? State::neg_X : State::neg_Z);
        EXPECT_EQ(movement()->isforward, side);
        // Gravity and leftover velocity do not move a kinematic body, so in the next ten steps
        // only the movement code could shift the cube.
        body()->SetKinematic(true);
        const Vector3 still = position();
        Step(10);
        EXPECT_EQ(position(), still);
        // ChangeDirection flips the state without asking startMovement. Only the position has to
        // stay as it was.
        movement()->ChangeDirection();
        EXPECT_EQ(movement()->state, side ? State::neg_Z : State::neg_X) << "a closed gate still turns";
        EXPECT_EQ(position(), still);
    }
}

// Whichever leg the cube stopped on, the reset turns the character to face the saved leg.
TEST_F(PlayerMovementTest, AResetFacesTheCharacterAlongTheSavedLeg) {
    for (const bool onZ : {false, true}) {
        for (const bool side : {true, false}) {
            SCOPED_TRACE(std::string(onZ ? "stopped on Z" : "stopped on X") + (side ? ", reset to X" : ", reset to Z"));
            Level("play_run");
            engine::Transform& holder = world->Find("Player/Holder")->transform();
            Tap();
            if (onZ) Tap();
            Step(5);
            movement()->ResetMovement(side);
            EXPECT_NEAR(glm::dot(holder.rotation(), engine::EulerDegrees({0, side ? 0.0f : -90.0f, 0})), 1.0f, 1e-5f);
        }
    }
}

} // namespace

namespace {

struct PressCase {
    const char* name;
    double frame; // frame length in seconds
    bool touch;   // a finger on the play area instead of the key A
    bool timed;   // the press carries its own moment
};

// A press that carries its moment turns the cube where it was at that moment, 0.37 s into the
// run, whatever the frame rate and whichever route the press takes; the music time of the press
// is read the same way. An untimed press (a script, fixed frames) turns the cube where it is at the
// time of the frame that reads it, not where the steps before that frame left it.
TEST_F(PlayerMovementTest, APressTurnsTheCubeWhereItWasAtThePressWhateverTheFrameRate) {
    const std::vector<PressCase> cases = {
        {"60_fps", 1.0 / 60, false, true},      {"50_fps", 0.02, true, true}, {"15_fps", 1.0 / 15, false, true},
        {"12_fps_touch", 1.0 / 12, true, true}, {"10_fps", 0.1, false, true}, {"10_fps_untimed", 0.1, false, false},
    };
    constexpr double kAt = 0.37;
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Level("play_run");
        Tap();
        const double from = world->time().frameTime(); // the cube and the music set off here
        const Vector3 start = position();
        const double target = from + kAt;
        while (world->time().frameTime() + c.frame < target) Frames(1, c.frame);
        const double age = world->time().frameTime() + c.frame - target;
        const double frameAt = world->time().frameTime() + c.frame - from; // the reading frame's time
        const std::optional<double> stamp = c.timed ? std::optional<double>(age) : std::nullopt;
        if (c.touch)
            world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 640}, stamp});
        else
            world->input().QueueKeyDown(engine::Key::A, stamp);
        Frames(1, c.frame);
        if (c.timed) {
            EXPECT_NEAR(music()->TimeAt(world->time().GameTimeAgo(age)), kAt, 1e-4);
        }
        if (c.touch)
            world->input().QueuePointer({engine::PointerPhase::Up, 0, {360, 640}});
        else
            world->input().QueueKeyUp(engine::Key::A);
        Frames(3, c.frame);
        EXPECT_EQ(movement()->state, State::neg_Z);
        EXPECT_LT(position().z, start.z - 0.1f) << "it runs on along the new axis";
        const double corner = start.x - movement()->speed * kAt;
        if (c.timed) {
            EXPECT_NEAR(position().x, corner, 1e-4);
        } else {
            EXPECT_NEAR(position().x, start.x - movement()->speed * frameAt, 1e-4)
                << "turned at the frame's time, not where the last step had left the cube";
        }
    }
}

} // namespace

namespace {

// The cube takes a tap's moment from its caller: a moment still ahead of the fixed steps waits
// for them, a moment already passed and no moment at all turn at once.
TEST_F(PlayerMovementTest, ATurnTakesTheMomentItsCallerGives) {
    Level("play_run");
    Tap();
    Step(5);
    const double now = world->time().fixedTimeAsDouble();
    movement()->ChangeDirectionAt(now + 0.1);
    EXPECT_EQ(movement()->state, State::neg_X) << "waits for its moment";
    ASSERT_TRUE(StepUntil([&] { return movement()->state == State::neg_Z; }, 20));
    // To the microsecond: the frame clock and the sum of fixed steps drift apart by rounding.
    EXPECT_GE(world->time().fixedTimeAsDouble(), now + 0.1 - 1e-6);
    EXPECT_LT(world->time().fixedTimeAsDouble(), now + 0.1 + world->time().fixedDeltaTime() + 1e-6);

    movement()->ChangeDirectionAt(world->time().fixedTimeAsDouble() - 0.05);
    EXPECT_EQ(movement()->state, State::neg_X) << "a moment the steps have passed turns now";
    movement()->ChangeDirectionAt(std::nullopt);
    EXPECT_EQ(movement()->state, State::neg_Z) << "no moment turns now";
}

} // namespace

namespace {

// The poses the render is given: the cube and the camera rig as drawn.
class DrawnCube : public engine::EngineSystem {
public:
    Vector3 cube{0}, rig{0};
    void OnRender(engine::Engine& world) override {
        cube = world.Find("Player")->transform().position();
        if (engine::GameObject* r = world.Find("Rig")) rig = r->transform().position();
    }
};

// At 60 frames a second the physics steps (50 a second) fall between frames: the cube is drawn
// where it runs at the frame's time, also when a press has turned it after the last step, and
// the camera rig is drawn moving on with it; the scene objects keep the steps' poses.
TEST_F(PlayerMovementTest, TheCubeIsDrawnWhereItIsAtTheFramesTime) {
    Level("play_run");
    DrawnCube drawn;
    world->AddSystem(&drawn);
    Tap();
    const double from = world->time().frameTime();
    const Vector3 start = position();
    const float speed = movement()->speed;
    Frames(30, 1.0 / 60);
    // A press stamped just after the steps of its frame: the turn is made after the last step.
    const double frame = 1.0 / 60;
    const double stepsEnd = std::floor((world->time().frameTime() + frame) / 0.02 + 1e-6) * 0.02;
    const double pressAt = stepsEnd + 0.004;
    ASSERT_LT(pressAt, world->time().frameTime() + frame);
    world->input().QueueKeyDown(engine::Key::A, world->time().frameTime() + frame - pressAt);
    Frames(1, frame);
    world->input().QueueKeyUp(engine::Key::A);
    const double t = world->time().frameTime();
    ASSERT_GT(t, world->time().fixedTimeAsDouble() + 0.005) << "the frame ends between steps";
    const double corner = start.x - speed * (pressAt - from);
    EXPECT_NEAR(drawn.cube.x, corner, 1e-3);
    EXPECT_NEAR(drawn.cube.z, start.z - speed * (t - pressAt), 1e-3);
    EXPECT_EQ(movement()->state, State::neg_X) << "the cube itself turns at the next step";
    EXPECT_NEAR(position().x, start.x - speed * (world->time().fixedTimeAsDouble() - from), 1e-3);
    const engine::Vector3 rigNow = world->Find("Rig")->transform().position();
    EXPECT_GT(glm::length(drawn.rig - rigNow), 1e-4) << "the rig is drawn moved on from its step";
    EXPECT_LT(glm::length(drawn.rig - rigNow), speed * 0.02) << "by less than a step of the cube's run";
    world->RemoveSystem(&drawn);
}

} // namespace

// Kilometres from the start a float sum of the small steps falls behind the track by more than a
// block; the cube keeps within 5 cm of the distance its speed and the clock give, and a move from
// outside (a restart from a checkpoint) is where the run goes on from.
TEST_F(PlayerMovementTest, RunsTheDistanceItsSpeedGivesFarFromTheStart) {
    Level("play_far_run");
    engine::Transform& cube = world->Find("Player")->transform();
    game::PlayerMovement::startMovement = true;
    Step();
    for (const float restartX : {0.0f, -4200.0f}) {
        SCOPED_TRACE(restartX);
        if (restartX != 0) cube.SetPosition({restartX, 0.25f, -4000});
        const double fromX = cube.position().x;
        const double from = world->time().timeAsDouble();
        Step(3000);
        const double ran = world->time().timeAsDouble() - from;
        EXPECT_NEAR(cube.position().x, fromX - 8.5 * ran, 0.051) << "within 5 cm";
        EXPECT_EQ(cube.position().z, -4000.0f);
    }
}
