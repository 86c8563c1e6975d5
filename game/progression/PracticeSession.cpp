/*
 * Runs a practice by lending the profile another current level and, for a later checkpoint, moving
 * the run there once its scene is up. Begin holds the player's own level and End gives it back.
 * Between them Update watches the run state: it places each new run once, retrying for some frames
 * while the track is not found, and ends the practice when a level has been seen and is gone. The
 * placement replays the beat map's turns to find the spot, then uses the run's own revive to get
 * there.
 */
#include "game/progression/PracticeSession.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "game/timing/TurnTiming.h"

namespace game {

namespace {
// A turn closer than this after the checkpoint could not be made after the starting tap: the
// practice starts just past it instead.
constexpr double kReactionTime = 0.6;
constexpr double kPastTurn = 0.05;
// Frames to wait for the track under the checkpoint before practising from the start.
constexpr int kPlacementFrames = 30;

// Direction of travel in the body's own axes. A state other than the four gives a zero vector, so
// a leg in that state adds no distance.
engine::Vector3 Axis(const engine::Transform& t, PlayerMovement::State state) {
    using S = PlayerMovement::State;
    switch (state) {
    case S::pos_X: return t.right();
    case S::neg_X: return -t.right();
    case S::pos_Z: return t.forward();
    case S::neg_Z: return -t.forward();
    default: return {0, 0, 0};
    }
}
} // namespace

bool PracticeSession::Begin(int level, int checkpoint) {
    if (checkpoint < 0 || checkpoint > 2) {
        engine::Log::Error("PracticeSession: no checkpoint " + std::to_string(checkpoint) + "; nothing started");
        return false;
    }
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return false;
    // A second Begin during a practice must not hold the practised level: with the player on 3,
    // practising 5 and then 7 still returns to 3.
    if (!PracticeRules::Active()) PracticeRules::Start(prefs->currentLevel);
    checkpoint_ = checkpoint;
    prefs->currentLevel = level;
    placed_.Reset();
    // Cleared so that the menu, still up while the scene loads, does not count as the level being
    // gone and end the practice at once.
    sawLevel_ = false;
    engine::Log::Info("Practice: level index " + std::to_string(level) + " from " +
                      std::to_string(kCheckpointPercent[checkpoint]) + " percent");
    return true;
}

void PracticeSession::End() {
    if (!PracticeRules::Active()) return;
    // The held level is read back while the practice is still active; Stop comes after.
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->currentLevel = PracticeRules::HeldLevel();
    PracticeRules::Stop();
    checkpoint_ = 0;
    placed_.Reset();
    engine::Log::Info("Practice ended");
}

void PracticeSession::Update() {
    if (!PracticeRules::Active()) return;
    GameplayScript* run = Toolbox::RunState();
    if (!run || !run->isActiveAndEnabled()) {
        // The menu is up again once a level was seen and no scene is still being read.
        if (sawLevel_ && !engine().sceneManager().IsParsing()) End();
        return;
    }
    sawLevel_ = true;
    // Compared by run state rather than by a flag, so a restart, which brings a new run state, is
    // placed again.
    if (placed_.Get() == run) return;
    // Checkpoint 0 needs no placement and is marked as done straight away.
    if (checkpoint_ == 0 || PlaceAtCheckpoint(*run)) {
        placed_ = run;
        waited_ = 0;
    } else if (++waited_ >= kPlacementFrames) {
        engine::Log::Error("PracticeSession: no track under the checkpoint; practising from the start");
        placed_ = run;
        waited_ = 0;
    }
}

double PracticeSession::SecondsToPercent(const GameplayScript& run, int percent, float step) {
    // The clock's own single-precision countdown: a percent takes whole steps, rounded up.
    int steps = 0;
    // With a rate of 0.05 and a step of 0.02 the countdown goes 0.05, 0.03, 0.01, -0.01: three
    // steps, so a percent takes 0.06 s and 50 percent 3 s, not 2.5. The cap on steps ends the loop
    // when the step is zero or negative.
    for (float left = run.onePercentRate; left > 0 && steps < 100000; left -= step) ++steps;
    return static_cast<double>(percent) * steps * step;
}

bool PracticeSession::SurfaceBelow(engine::Vector3 at, float& y) const {
    engine::RaycastHit hit;
    const engine::Vector3 from{at.x, at.y + 40.0f, at.z};
    // Starting 40 above with a reach of 200, the ray finds track from 40 above the point to 160
    // below it. Only the track layer counts, and y is left alone when nothing is hit.
    if (!engine().physics().Raycast(from, {0, -1, 0}, 200.0f, &hit, 1u << PlayerCollisionHandler::kTrackLayer))
        return false;
    y = hit.point.y;
    return true;
}

bool PracticeSession::PlaceAtCheckpoint(GameplayScript& run) {
    if (!run.player || !run.player->activeInHierarchy()) return false;
    auto* movement = run.player->GetComponent<PlayerMovement>();
    SoundManager* sound = Toolbox::Sound();
    TurnTiming* timing = TurnTiming::Instance();
    // Prepared for this run's beat map before the turns are read below.
    if (timing) timing->Prepare(&run, run.beatMap.path);
    const std::vector<double>* turns = timing && !timing->turns().empty() ? &timing->turns() : nullptr;
    if (!movement || !sound || !turns) {
        engine::Log::Error("PracticeSession: the level has no beat map or cube; practising from the start");
        // True although nothing was moved: it tells Update to stop trying, and the run goes on
        // from its start.
        return true;
    }
    const int percent = kCheckpointPercent[checkpoint_];
    double t = SecondsToPercent(run, percent, engine().time().fixedDeltaTime());
    for (double turn : *turns) {
        // For a checkpoint at 9.7 s, a turn at 10.0 moves the start to 10.05, while a turn at 10.4
        // is 0.7 s away and leaves it.
        if (turn >= t && turn - t < kReactionTime) {
            t = turn + kPastTurn;
            break;
        }
    }
    // Along the legs of the beat map from where the cube stands: each turn swaps the axis.
    const engine::Transform& body = run.player->transform();
    const engine::Vector3 start = body.position();
    engine::Vector3 at = start;
    PlayerMovement::State state = movement->state;
    bool forward = movement->isforward;
    double previous = 0;
    for (double turn : *turns) {
        // Relies on the turns being in ascending order. At speed 10 with turns at 2 and 5 s and a
        // start at 6 s, the legs are 20, 30 and 10 units long, the last one added after the loop.
        if (turn > t) break;
        at = at + Axis(body, state) * static_cast<float>(movement->speed * (turn - previous));
        state = forward ? PlayerMovement::State::neg_Z : PlayerMovement::State::neg_X;
        forward = !forward;
        previous = turn;
    }
    at = at + Axis(body, state) * static_cast<float>(movement->speed * (t - previous));
    float startSurface = 0, surface = 0;
    // Nothing in the run has been changed up to here, so a failed search can simply be repeated
    // next frame.
    if (!SurfaceBelow(start, startSurface) || !SurfaceBelow(at, surface)) return false;
    // Keeps the cube's height over the track: 1.5 on a surface at 1 becomes 3.5 on a surface at 3.
    at.y = surface + (start.y - startSurface);

    // The checkpoint fields and the music time have to be filled in before RevivePlayer, which
    // goes back to them.
    run.checkpointLevel = checkpoint_;
    run.checkpointPlayerPosition = at;
    run.checkpointPlayerMoveSide = forward;
    // The camera is shifted by the same vector as the cube, which keeps the distance between them.
    if (run.camScript) run.checkpointCamPosition = run.camScript->transform().position() + (at - start);
    sound->SetCheckpointMusicTime(static_cast<float>(t));
    // The revive's own way back to a checkpoint, without spending a life.
    const int lives = run.livesAvailable;
    run.RevivePlayer();
    run.livesAvailable = lives;
    // The plain percent, even when a close turn has moved the start slightly past it.
    run.currentProgress = percent;
    engine::Log::Info("Practice: from " + std::to_string(percent) + " percent, music at " + std::to_string(t) + " s");
    return true;
}

void PracticeSession::ResetStatics() {
    // This function hides the base class's one of the same name, so that one is called explicitly.
    Singleton<PracticeSession>::ResetStatics();
    PracticeRules::ResetStatics();
    checkpoint_ = 0;
}

void PracticeSession::Bind(engine::TypeBuilder<PracticeSession>& type) {
    type.Method("End", &PracticeSession::End);
    engine::StaticResets::Add(&PracticeSession::ResetStatics);
}

} // namespace game
