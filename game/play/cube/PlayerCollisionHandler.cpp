/*
 * Turns the cube's physics contacts into the end of a run. An obstacle hit ends it at once; track
 * contacts are counted, and when none is left a grace timer runs down in the physics steps until a
 * ray looks for track below. Both paths meet in Die, which settles cubes, camera target, timing,
 * music and run flow through Toolbox.
 */
#include "game/play/cube/PlayerCollisionHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/RunFlow.h"
#include "game/play/sound/SoundManager.h"
#include "game/timing/TapClock.h"
#include "game/timing/TurnTiming.h"

namespace game {

void PlayerCollisionHandler::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    if (layer == kObstacleLayer && !died) {
        // The hit sounds even when a protection flag keeps Die from acting.
        if (Toolbox* box = Toolbox::Instance(); box && box->soundManager)
            box->soundManager->PlaySound(box->soundManager->hit);
        Die(false);
    }
    if (layer == kTrackLayer) {
        ++totalCollisions;
        time = collisionCheckTime;
        leftTrackAt_.reset();
    }
}

// Crossing to the next block may enter first (count 1, 2, 1), leaving leftTrackAt_ empty, or leave
// first (1, 0, 1), where the next entry clears it again.
void PlayerCollisionHandler::OnCollisionExit(engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kTrackLayer) return;
    time = collisionCheckTime;
    --totalCollisions;
    if (totalCollisions <= 0) leftTrackAt_ = engine().time().timeAsDouble();
}

void PlayerCollisionHandler::FixedUpdate() {
    if (!PlayerMovement::startMovement || totalCollisions > 0 || died) return;
    // With the default 0.2 s and a step of 0.02 s, probing starts about ten steps after the last
    // contact. Finding track does not refill the timer, so the probe then repeats every step until
    // a contact or a death.
    time -= engine().time().deltaTime();
    if (time > 0) return;
    engine::RaycastHit hit;
    const bool found = engine().physics().Raycast(transform().position(), {0, -1, 0}, kProbeLength, &hit);
    if (!found || !hit.gameObject || hit.gameObject->layer() != kTrackLayer) Die(true);
}

void PlayerCollisionHandler::Die(bool movement) {
    // A protection flag returns before `died` is set, so a cube still over no track is probed
    // again and dies once dontDieMode is off.
    if (dontUltraDieMode || died || dontDieMode) return;
    died = true;
    Toolbox* box = Toolbox::Instance();
    if (!box) return;
    // A practice run costs no cube (and so starts no recharge).
    const bool spendsCubes = PracticeRules::SpendsCubes();
    if (UserPrefs* prefs = box->userPrefs.Get(); prefs && prefs->totalCubes > 0 && spendsCubes) --prefs->totalCubes;
    GameplayScript* run = box->gamePlayScript.Get();
    if (run) run->startTimer = false;
    // A fall passes true, so the cube runs on while it drops; an obstacle hit passes false and
    // closes the gate.
    PlayerMovement::startMovement = movement;
    if (run && run->camScript) run->camScript->target.Reset();
    if (box->soundManager) {
        if (TurnTiming* timing = TurnTiming::Instance()) {
            // A fall tells how late the turn was at least: the cube had left the track by then. The
            // music is read at the frame's time, also inside a step: the death's game time too.
            const double now = engine().time().frameTime();
            timing->Ended(TapClock::MusicTimeOfTap(box->soundManager->bgAudioSource.Get()), now,
                          movement ? leftTrackAt_ : std::nullopt);
        }
        // Comes after the timing call, which reads the music time from this source.
        box->soundManager->Stop_BGSound();
    }
    if (RunFlow* flow = Toolbox::FlowForRun()) {
        flow->LevelFailWithDelay();
        if (spendsCubes) flow->StartRecharge();
    }
}

void PlayerCollisionHandler::Bind(engine::TypeBuilder<PlayerCollisionHandler>& type) {
    type.Field("died", &PlayerCollisionHandler::died)
        .Field("collisionCheckTime", &PlayerCollisionHandler::collisionCheckTime)
        .Field("totalCollisions", &PlayerCollisionHandler::totalCollisions)
        .Field("dontDieMode", &PlayerCollisionHandler::dontDieMode)
        .Field("dontUltraDieMode", &PlayerCollisionHandler::dontUltraDieMode)
        .Method("Die", &PlayerCollisionHandler::Die);
}

} // namespace game
