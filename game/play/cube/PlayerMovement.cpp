#include "game/play/cube/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"

namespace game {

namespace {
// The frame's clock and the sum of fixed steps drift apart by rounding: a press this close to a
// step's end is made in that step.
constexpr double kSameMoment = 1e-6;
} // namespace

void PlayerMovement::Awake() {
    startMovement = false;
    // Room for the turns a frame can hold back, so a tap in a running level allocates nothing.
    turnsDue_.reserve(16);
    SelectPlayerCharacter();
}

void PlayerMovement::FixedUpdate() {
    if (!startMovement) {
        LateUpdate();
        return;
    }
    const engine::Time& clock = engine().time();
    if (!clock.inFixedStep()) { // LevelBuilder's step by hand
        Move(clock.deltaTime());
        return;
    }
    NoteOpenGate();
    const engine::Vector3 before = transform().position();
    const double end = clock.timeAsDouble();
    const double begin = end - clock.fixedDeltaTime();
    double at = std::max(begin, runningFrom_);
    if (at <= begin && (turnsDue_.empty() || turnsDue_.front() > end + kSameMoment)) {
        Move(clock.deltaTime()); // a whole step
    } else {
        while (!turnsDue_.empty() && turnsDue_.front() <= end + kSameMoment) {
            const double turn = std::min(end, std::max(at, turnsDue_.front()));
            turnsDue_.erase(turnsDue_.begin());
            if (turn > at) Move(static_cast<float>(turn - at));
            at = turn;
            Turn();
        }
        if (end > at) Move(static_cast<float>(end - at));
    }
    // The render carries the cube on from here by its own run, not by this step's average.
    engine().poses().Drive(transform(), this, transform().position() - before);
}

engine::Vector3 PlayerMovement::MotionBetween(double from, double to) const {
    if (!startMovement || !running_) return {0, 0, 0};
    State s = state;
    bool forward = isforward;
    double at = std::max(from, runningFrom_);
    engine::Vector3 moved{0, 0, 0};
    for (const double turn : turnsDue_) {
        if (turn > to) break;
        const double t = std::max(at, turn);
        moved += Axis(s) * static_cast<float>(t - at) * speed;
        at = t;
        s = forward ? State::neg_Z : State::neg_X;
        forward = !forward;
    }
    if (to > at) moved += Axis(s) * static_cast<float>(to - at) * speed;
    return moved;
}

void PlayerMovement::NoteOpenGate() {
    // Later calls must not push the start forward, so the moment is taken once per opening.
    if (running_) return;
    running_ = true;
    // Opened by this frame's input (the first tap) or after the last frame's steps: either way the
    // cube is due to run from this frame's moment, as the music it started.
    runningFrom_ = engine().time().frameTime();
}

void PlayerMovement::LateUpdate() {
    if (startMovement) {
        NoteOpenGate();
        return;
    }
    running_ = false;
    // A closed gate stops the cube where it is: turns still waiting happen now.
    while (!turnsDue_.empty()) {
        turnsDue_.erase(turnsDue_.begin());
        Turn();
    }
}

engine::Vector3 PlayerMovement::Axis(State s) const {
    const engine::Transform& t = transform();
    switch (s) {
    case State::pos_X: return t.right();
    case State::neg_X: return -t.right();
    case State::pos_Y: return t.up();
    case State::neg_Y: return -t.up();
    case State::pos_Z: return t.forward();
    case State::neg_Z: return -t.forward();
    }
    return {0, 0, 0};
}

void PlayerMovement::Move(float seconds) {
    const engine::Vector3 axis = Axis(state);
    if (axis == engine::Vector3(0, 0, 0)) return; // a state outside 0 to 5 moves nothing
    engine::Transform& t = transform();
    // The run is also summed in doubles: a float sum of thousands of small steps drifts from the
    // track by a whole block kilometres from the start. The float sum stands while it is within
    // 5 cm of the exact one (it stays so over the whole of each shipped level); past that the
    // exact one is taken. What else moved the cube (a restart, a contact, gravity) is taken up axis by axis.
    const engine::Vector3 now = t.position();
    for (int i = 0; i < 3; ++i)
        if (now[i] != written_[i]) exact_[i] = now[i];
    engine::Vector3 next = now + axis * seconds * speed;
    for (int i = 0; i < 3; ++i) {
        exact_[i] += static_cast<double>(axis[i]) * seconds * speed;
        if (std::abs(next[i] - exact_[i]) > kMostDrift) next[i] = static_cast<float>(exact_[i]);
    }
    t.SetPosition(next);
    written_ = t.position();
}

void PlayerMovement::SelectPlayerCharacter() {
    Toolbox* box = Toolbox::Instance();
    UserPrefs* prefs = box ? box->userPrefs.Get() : nullptr;
    int chosen = prefs ? prefs->curCharacter : 0;
    if (chosen < 0 || chosen >= static_cast<int>(characters.size())) {
        engine::Log::Warning("PlayerMovement: no character " + std::to_string(chosen) + ", showing character 0");
        chosen = 0;
    }
    // Slot 0 must be filled even when another character is chosen, since Turn also finds the
    // holder through it.
    if (characters.empty() || !characters[0]) {
        engine::Log::Warning("PlayerMovement: no characters set");
        return;
    }
    if (engine::GameObject* character = characters[static_cast<size_t>(chosen)].Get()) character->SetActive(true);
    if (chosen == 2 && char2Effect) char2Effect->SetActive(true);
}

void PlayerMovement::ChangeDirection() { ChangeDirectionAt(std::nullopt); }

void PlayerMovement::ChangeDirectionAt(std::optional<double> pressTime) {
    const engine::Time& clock = engine().time();
    if (pressTime && startMovement && running_ && !clock.inFixedStep()) {
        // The steps so far reach the fixed clock; a press after that is still ahead of the cube.
        const double at = std::max(*pressTime, runningFrom_);
        if (at > clock.fixedTimeAsDouble() + kSameMoment || !turnsDue_.empty()) {
            turnsDue_.push_back(std::max(at, turnsDue_.empty() ? at : turnsDue_.back()));
            return;
        }
    }
    Turn();
}

void PlayerMovement::Turn() {
    if (isforward) {
        FaceLeg(false);
        state = State::neg_Z;
    } else {
        FaceLeg(true);
        state = State::neg_X;
    }
    isforward = !isforward;
    if (tempCube && createTempCube) Instantiate_TempCube();
}

void PlayerMovement::FaceLeg(bool xLeg) {
    engine::Transform* holder = nullptr;
    if (!characters.empty() && characters[0]) holder = characters[0]->transform().parent();
    if (!holder) return;
    // A turn's new facing is put in place, not turned to: drawn as it is.
    engine().poses().Jump(*holder);
    holder->SetEulerAngles({0, xLeg ? 0.0f : -90.0f, 0});
}

void PlayerMovement::Instantiate_TempCube() {
    if (!tempCube) return;
    engine().Instantiate(tempCube, transform().position(), engine::Quaternion{1, 0, 0, 0});
}

void PlayerMovement::ResetMovement(bool isF) {
    startMovement = false;
    running_ = false;
    turnsDue_.clear();
    state = isF ? State::neg_X : State::neg_Z;
    isforward = isF;
    // The character faces the leg it runs on again, whichever leg it died on.
    FaceLeg(isF);
}

void PlayerMovement::Bind(engine::TypeBuilder<PlayerMovement>& type) {
    type.Enum<State>("PlayerMovement.State",
                     {{"pos_X", 0}, {"neg_X", 1}, {"pos_Y", 2}, {"neg_Y", 3}, {"pos_Z", 4}, {"neg_Z", 5}})
        .Field("state", &PlayerMovement::state)
        .Field("speed", &PlayerMovement::speed)
        .Field("createTempCube", &PlayerMovement::createTempCube)
        .Field("tempCube", &PlayerMovement::tempCube)
        .Field("isforward", &PlayerMovement::isforward)
        .Field("characters", &PlayerMovement::characters)
        .Field("char2Effect", &PlayerMovement::char2Effect)
        .Method("SelectPlayerCharacter", &PlayerMovement::SelectPlayerCharacter)
        .Method("ChangeDirection", &PlayerMovement::ChangeDirection)
        .Method("Instantiate_TempCube", &PlayerMovement::Instantiate_TempCube)
        .Method("ResetMovement", &PlayerMovement::ResetMovement);
    // The gate is static and outlives any one cube, so its reset is registered with the type
    // rather than left to an object.
    engine::StaticResets::Add(&PlayerMovement::ResetStatics);
}

} // namespace game
