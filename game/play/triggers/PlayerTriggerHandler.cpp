/*
 * Turns each trigger volume the cube enters into an effect on the run, choosing by the volume's
 * tag and reading settings from a component on the same object where the effect needs them. The
 * camera, the HUD and the game flow are looked up through the Toolbox at each use, and a missing
 * one skips its effect. Completing the level sets noMoreTrigger, which shuts off the tags tested
 * after it.
 */
#include "game/play/triggers/PlayerTriggerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Toolbox.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/motion/TweenMovementInspectorButton.h"
#include "game/play/motion/TweenMovementWithIntervals.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/run/RunFlow.h"
#include "game/play/triggers/AirTrigger.h"
#include "game/play/triggers/BoxColliderSizeChanger.h"
#include "game/play/triggers/CamViewChanger.h"
#include "game/play/triggers/LevelEnd.h"

namespace game {

namespace {
// The level's follow camera, through the run state.
camera* Camera() {
    GameplayScript* run = Toolbox::RunState();
    return run ? run->camScript.Get() : nullptr;
}

template <class T>
void StartTween(T& tween, bool randomDelay) {
    if (randomDelay)
        tween.StartMovementwithRandromDelay();
    else
        tween.StartMovementwithFixedDelay();
}
} // namespace

void PlayerTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    if (entered.CompareTag("StopCamFollow")) {
        if (camera* cam = Camera()) cam->target.Reset();
        return;
    }
    if (entered.CompareTag("EndPoint")) {
        LevelEnd* end = entered.GetComponent<LevelEnd>();
        engine::Transform* parent = transform().parent();
        // The whole rotation is replaced, so a tilt of the parent about x or z goes back to 0
        // along with the new yaw.
        if (end && parent) parent->SetEulerAngles({0, end->finalRotation, 0});
        return;
    }
    // Stands below the two tags above so that they still act once the level is complete: the
    // camera can be released and the end yaw applied after CompleteLevel has run.
    if (noMoreTrigger) return;
    if (entered.CompareTag("RandomTween")) {
        StartTweens(entered, true);
    } else if (entered.CompareTag("FixedTween")) {
        StartTweens(entered, false);
    } else if (entered.CompareTag("CamViewChanger")) {
        ChangeCamera(entered);
    } else if (entered.CompareTag("BoxSizeChanger")) {
        BoxColliderSizeChanger* changer = entered.GetComponent<BoxColliderSizeChanger>();
        engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
        if (changer && box) box->SetSize(changer->boxColliderSize);
    } else if (entered.CompareTag("LevelComplete")) {
        CompleteLevel();
    } else if (entered.CompareTag("AirTrigger")) {
        ToggleAir(entered);
    }
}

void PlayerTriggerHandler::StartTweens(engine::GameObject& obj, bool randomDelay) {
    // A TweenMovement starts whatever else the object carries, but the other two exclude each
    // other: with both present, only the TweenMovementInspectorButton starts.
    if (TweenMovement* tween = obj.GetComponent<TweenMovement>()) StartTween(*tween, randomDelay);
    if (TweenMovementInspectorButton* button = obj.GetComponent<TweenMovementInspectorButton>())
        StartTween(*button, randomDelay);
    else if (TweenMovementWithIntervals* intervals = obj.GetComponent<TweenMovementWithIntervals>())
        StartTween(*intervals, randomDelay);
    if (enableOtherMesh) EnableMesh(obj);
}

void PlayerTriggerHandler::EnableMesh(engine::GameObject& obj) {
    if (auto* own = obj.GetComponent<engine::MeshRenderer>()) own->SetEnabled(true);
    for (engine::MeshRenderer* renderer : obj.GetComponentsInChildren<engine::MeshRenderer>())
        renderer->SetEnabled(true);
}

void PlayerTriggerHandler::ChangeCamera(engine::GameObject& obj) {
    CamViewChanger* changer = obj.GetComponent<CamViewChanger>();
    camera* cam = Camera();
    if (!changer || !cam) return;
    switch (changer->camState) {
    case CamViewChanger::CamState::CHANGEVIEW:
        cam->curViewPoint = changer->viewIndex;
        cam->camState = camera::CamState::CHANGEVIEW;
        // The speed is set anew at each switch, so one volume's speed does not carry over: after a
        // volume with updateCamSpeed and camSpeed 4, one without the flag returns to
        // startingChangePosSpeed.
        cam->changePosSpeed = changer->updateCamSpeed ? changer->camSpeed : cam->startingChangePosSpeed;
        break;
    case CamViewChanger::CamState::DEFAULTVIEW:
        cam->changePosSpeed = cam->startingChangePosSpeed;
        cam->camState = camera::CamState::DEFAULTVIEW;
        break;
    default: break;
    }
}

PlayerCollisionHandler* PlayerTriggerHandler::CollisionHandler() const {
    return gameObject().GetComponentInParent<PlayerCollisionHandler>();
}

void PlayerTriggerHandler::CompleteLevel() {
    // Set before anything else, so a second LevelComplete volume cannot report the level to the
    // flow again.
    noMoreTrigger = true;
    Toolbox* box = Toolbox::Instance();
    GameplayScript* run = box ? box->gamePlayScript.Get() : nullptr;
    if (run) run->currentProgress = 100;
    if (PlayerCollisionHandler* handler = CollisionHandler()) handler->dontUltraDieMode = true;
    if (camera* cam = Camera()) cam->target.Reset();
    if (RunFlow* flow = box ? Toolbox::FlowForRun() : nullptr) flow->LevelCompleteWithDelay();
}

void PlayerTriggerHandler::ToggleAir(engine::GameObject& obj) {
    AirTrigger* air = obj.GetComponent<AirTrigger>();
    if (!air || air->hasTriggered) return;
    // Without this mark, entering the same volume twice would flip the input back. It is set
    // before the HUD is looked up, so the volume is used up even when there is no HUD.
    air->hasTriggered = true;
    Toolbox* box = Toolbox::Instance();
    HUDEventListner* hud = box ? box->hudListner.Get() : nullptr;
    if (!hud) return;
    hud->noInput = !hud->noInput;
    // Copied from noInput instead of being flipped by itself, so the two cannot drift apart:
    // starting from noInput false, the first volume makes both true and the second makes both
    // false.
    if (PlayerCollisionHandler* handler = CollisionHandler()) handler->dontDieMode = hud->noInput;
}

void PlayerTriggerHandler::Bind(engine::TypeBuilder<PlayerTriggerHandler>& type) {
    type.Field("enableOtherMesh", &PlayerTriggerHandler::enableOtherMesh);
}

} // namespace game
