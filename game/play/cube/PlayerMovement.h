#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class GameObject;
}

namespace game {

// Runs the player's cube at a constant speed along one axis of its own transform, every physics
// step, and swaps between the two track axes on each turn. The position is set directly; the
// rigid body only adds gravity and contacts once the first tap has released it.
//
// Moments inside a step count: the cube sets off at the moment of the frame that opened the gate
// (with the music that tap starts), and a turn asked for by a press with its own time happens
// where the cube was at that press, partway through the step that reaches it.
class PlayerMovement : public engine::Component, public engine::MotionSource {
public:
    enum class State { pos_X = 0, neg_X = 1, pos_Y = 2, neg_Y = 3, pos_Z = 4, neg_Z = 5 };

    State state = State::pos_X;
    float speed = 1.0f;
    // The movement gate, shared by every cube: no movement at all while closed.
    static inline bool startMovement = false;
    bool createTempCube = false;
    engine::TemplatePtr tempCube;
    // True on the X leg (next turn goes to neg_Z), false on the Z leg (next turn goes to neg_X).
    bool isforward = true;
    // One visual per selectable character, all under one holder that is a child of this object.
    std::vector<engine::Ref<engine::GameObject>> characters;
    engine::Ref<engine::GameObject> char2Effect;

    // Closes the gate and shows the chosen character.
    void Awake() override;
    // One movement step; LevelBuilder runs the same step by hand.
    void FixedUpdate() override;
    // Notes a gate opened after this frame's steps, and makes turns due while it is closed.
    void LateUpdate() override;

    void SelectPlayerCharacter();
    // One turn now; works with the gate closed too (turn markers, LevelBuilder).
    void ChangeDirection();
    // A tap's turn at the press's own game time (TapClock::GameTimeOfTap): while the cube is
    // running and that moment is still ahead of the fixed steps, the turn waits for it. Without a
    // time it turns now.
    void ChangeDirectionAt(std::optional<double> pressTime);
    void Instantiate_TempCube();
    // Stopped state for a restart from a checkpoint, the character facing the saved leg; the
    // caller moves the object.
    void ResetMovement(bool isF);
    // Where the running cube goes between two game times after the last step, turns still to
    // come included: what the render draws between steps.
    engine::Vector3 MotionBetween(double from, double to) const override;

    static void ResetStatics() { startMovement = false; }
    static void Bind(engine::TypeBuilder<PlayerMovement>& type);

private:
    void Move(float seconds);
    engine::Vector3 Axis(State s) const;
    void Turn();
    // Turns the character holder to face along the X leg (yaw 0) or the Z leg (yaw -90).
    void FaceLeg(bool xLeg);
    // The gate is open: note from which moment the cube runs, if not noted yet.
    void NoteOpenGate();

    bool running_ = false;                     // the gate was open when last looked at
    double runningFrom_ = 0;                   // game time the cube set off
    std::vector<double> turnsDue_;             // game times of turns still to make, in order
    static constexpr double kMostDrift = 0.05; // of the float position from the exact one, in units
    double exact_[3] = {0, 0, 0};              // the cube's position as run, to more than float precision
    engine::Vector3 written_{std::numeric_limits<float>::quiet_NaN(), 0, 0}; // as last set; NaN: never
};

} // namespace game
