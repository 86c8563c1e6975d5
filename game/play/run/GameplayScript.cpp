/*
 * Keeps the state of one run and carries it from level start to revive. While startTimer is set,
 * FixedUpdate turns running time into percent through Inc_Progress, which has SaveCheckpointInfo
 * record the cube and camera at the two checkpoint percentages. RevivePlayer puts that record back
 * on a freshly created track and leaves the cube held until the HUD's next first tap. The
 * remaining methods act on the objects shared through Toolbox and do nothing when the one they
 * need is absent.
 */
#include "game/play/run/GameplayScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/Light.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sound/AudioListener.h"
#include "game/foundation/AdsService.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/EnvironmentLook.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/run/RunFlow.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void GameplayScript::OnEnable() {
    Toolbox* box = Toolbox::Instance();
    if (!box) return;
    box->gamePlayScript = this;
    RunFlow::islevelScene = isLevelsScene;
    if (RunFlow* flow = Toolbox::FlowForRun()) flow->Set_DefaultValues();
}

void GameplayScript::Start() {
    // Loaded with a full percent; from 0 the first tick of the clock would already count one.
    time = onePercentRate;
    SetGraphicQuality();
    if (AdsService* ads = AdsService::Find()) ads->RequestAdmobAds();
    EnableThingsInStart();
}

void GameplayScript::EnableThingsInStart() {
    if (curEnvironment) curEnvironment->SetActive(true);
    if (player) player->SetActive(true);
}

void GameplayScript::FixedUpdate() {
    if (!startTimer) return;
    time -= engine().time().deltaTime();
    // With a rate of 1.0 and ticks of 0.3 the percent is counted at the fourth tick, 0.2 late, and
    // the next one again takes four ticks.
    if (time <= 0) {
        Inc_Progress();
        // The overshoot is dropped on purpose: a percent always takes whole steps.
        time = onePercentRate;
    }
}

void GameplayScript::Inc_Progress() {
    if (currentProgress > 100) return;
    ++currentProgress;
    // Tested for equality after the increment, so passing a checkpoint saves it once. A revive
    // sets progress to the checkpoint's own number and the next percent is already beyond it, so
    // 75 is not saved again after a revive there, while a run revived at 50 still saves 75 on its
    // way.
    if (currentProgress == kFirstCheckpoint) SaveCheckpointInfo(1);
    if (currentProgress == kSecondCheckpoint) SaveCheckpointInfo(2);
}

// Takes cube, camera and music time at one moment, so that they fit together when RevivePlayer
// returns to them. Each newer checkpoint overwrites the one before; a missing player or camera
// leaves its earlier values standing.
void GameplayScript::SaveCheckpointInfo(int i) {
    checkpointLevel = i;
    if (player) {
        if (PlayerMovement* movement = player->GetComponent<PlayerMovement>())
            checkpointPlayerMoveSide = movement->isforward;
        checkpointPlayerPosition = player->transform().position();
    }
    if (camScript) checkpointCamPosition = camScript->transform().position();
    Toolbox* box = Toolbox::Instance();
    if (box && box->soundManager) box->soundManager->Set_CheckpointTime();
}

void GameplayScript::Inc_Gold(int val) {
    // A practice run pays nothing.
    if (!PracticeRules::PaysGold()) return;
    Toolbox* box = Toolbox::Instance();
    // Changes the total in the profile object; this method does not call Save.
    if (box && box->userPrefs) box->userPrefs->totalCoins = TotalsScreen::Added(box->userPrefs->totalCoins, val);
}

void GameplayScript::IncDiamondsAchieved() {
    // A run counts three diamonds at most; further ones change nothing.
    if (curLevelDiamondsAchieved < 3) ++curLevelDiamondsAchieved;
}

void GameplayScript::EnableHud() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->hudListner) box->hudListner->gameObject().SetActive(true);
}

void GameplayScript::DisableHud() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->hudListner) box->hudListner->gameObject().SetActive(false);
}

// Maps the profile's quality level to shadows and anti-aliasing: level 2, for example, gives hard
// shadows at High resolution and 4 samples. Without a directional light the anti-aliasing is left
// alone too.
void GameplayScript::SetGraphicQuality() {
    Toolbox* box = Toolbox::Instance();
    if (!box || !box->userPrefs || !dirLight) return;
    switch (box->userPrefs->graphicQuality) {
    case 0:
        dirLight->shadows = engine::LightShadows::None;
        dirLight->shadowResolution = engine::ShadowQuality::Low;
        break;
    case 1:
        dirLight->shadows = engine::LightShadows::Hard;
        dirLight->shadowResolution = engine::ShadowQuality::Medium;
        break;
    case 2:
        dirLight->shadows = engine::LightShadows::Hard;
        dirLight->shadowResolution = engine::ShadowQuality::High;
        break;
    case 3:
        dirLight->shadows = engine::LightShadows::Soft;
        dirLight->shadowResolution = engine::ShadowQuality::VeryHigh;
        break;
    // Leaving here for any other level also keeps the index into kSamples within 0 to 3.
    default: return;
    }
    // Anti-aliasing follows the level: none at Low, 2 samples at Medium, 4 above.
    static constexpr int kSamples[] = {0, 2, 4, 4};
    engine().quality().antiAliasing = kSamples[box->userPrefs->graphicQuality];
}

// Replaces the current track by a new one made from the template, in the same place and with the
// same rotation. With no current track it goes to the origin, unrotated; with no template the
// current track stays.
void GameplayScript::Init_NewEnvironment() {
    if (!environmentPrefab) {
        engine::Log::Warning("GameplayScript: no environment template; the level is not re-created");
        return;
    }
    engine::Vector3 position{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    if (curEnvironment) {
        position = curEnvironment->transform().position();
        rotation = curEnvironment->transform().rotation();
    }
    engine::GameObject* fresh = engine().Instantiate(environmentPrefab, position, rotation);
    // The old track goes only after its position and rotation have been read and its successor
    // made; curEnvironment must then point to the new one, since the next revive starts from it.
    if (curEnvironment) engine().Destroy(curEnvironment.Get());
    curEnvironment = fresh;
    // The fresh track comes in the template's first look.
    if (auto* look = FindObjectOfType<EnvironmentLook>(); look && fresh) look->Recolour(*fresh);
}

// Expects a saved checkpoint and a life to spend: the count is lowered without being tested. The
// order matters, as the cube is held first, then track, cube and camera are put in place, and only
// then are the death mark and the time scale cleared for play.
void GameplayScript::RevivePlayer() {
    Toolbox* box = Toolbox::Instance();
    if (!box) return;
    if (box->soundManager) box->soundManager->Play_ButtonClick();
    RunFlow::doNotShowPopup = false;
    engine::Rigidbody* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
    // Kinematic, the cube is not moved by forces or gravity while the track under it is exchanged;
    // Press_Tap releases it at the first tap.
    if (body) body->SetKinematic(true);
    --livesAvailable;
    EnableHud();
    if (TotalsScreen* fail = TotalsScreen::FirstLive({TotalsScreen::Kind::LevelFail}))
        engine().Destroy(&fail->screen().gameObject());
    PlayerCollisionHandler* collisions = player ? player->GetComponent<PlayerCollisionHandler>() : nullptr;
    if (collisions) collisions->totalCollisions = 0;
    // The run goes on from the checkpoint's own percentage: the cube, the camera and the music go
    // back to where they were at 50 or at 75 percent, and so does the progress.
    currentProgress = checkpointLevel == 2 ? kSecondCheckpoint : kFirstCheckpoint;
    if (camScript) camScript->target = player;
    Init_NewEnvironment();
    if (player) player->transform().SetPosition(checkpointPlayerPosition);
    if (camScript) camScript->transform().SetPosition(checkpointCamPosition);
    // Makes the next tap start the run, with the music from the checkpoint, instead of turning the
    // cube.
    if (box->hudListner) box->hudListner->firstTap = true;
    if (PlayerMovement* movement = player ? player->GetComponent<PlayerMovement>() : nullptr)
        movement->ResetMovement(checkpointPlayerMoveSide);
    // The collision count was cleared above, but the cube counts as dead until it stands at the
    // checkpoint.
    if (collisions) collisions->died = false;
    engine().time().SetTimeScale(1);
}

void GameplayScript::Bind(engine::TypeBuilder<GameplayScript>& type) {
    // The clock's `time` is not bound, because Start loads it from onePercentRate.
    type.Field("livesAvailable", &GameplayScript::livesAvailable)
        .Field("checkpointLevel", &GameplayScript::checkpointLevel)
        .Field("isLevelsScene", &GameplayScript::isLevelsScene)
        .Field("player", &GameplayScript::player)
        .Field("curEnvironment", &GameplayScript::curEnvironment)
        .Field("environmentPrefab", &GameplayScript::environmentPrefab)
        .Field("camScript", &GameplayScript::camScript)
        .Field("camListner", &GameplayScript::camListner)
        .Field("dirLight", &GameplayScript::dirLight)
        .Field("curLevelDiamondsAchieved", &GameplayScript::curLevelDiamondsAchieved)
        .Field("onePercentRate", &GameplayScript::onePercentRate)
        .Field("beatMap", &GameplayScript::beatMap)
        .Field("currentProgress", &GameplayScript::currentProgress)
        .Field("checkpointPlayerPosition", &GameplayScript::checkpointPlayerPosition)
        .Field("checkpointCamPosition", &GameplayScript::checkpointCamPosition)
        .Field("checkpointPlayerMoveSide", &GameplayScript::checkpointPlayerMoveSide)
        .Field("startTimer", &GameplayScript::startTimer)
        .Method("Inc_Progress", &GameplayScript::Inc_Progress)
        .Method("SaveCheckpointInfo", &GameplayScript::SaveCheckpointInfo)
        .Method("Inc_Gold", &GameplayScript::Inc_Gold)
        .Method("IncDiamondsAchieved", &GameplayScript::IncDiamondsAchieved)
        .Method("EnableHud", &GameplayScript::EnableHud)
        .Method("DisableHud", &GameplayScript::DisableHud)
        .Method("SetGraphicQuality", &GameplayScript::SetGraphicQuality)
        .Method("EnableThingsInStart", &GameplayScript::EnableThingsInStart)
        .Method("Init_NewEnvironment", &GameplayScript::Init_NewEnvironment)
        .Method("RevivePlayer", &GameplayScript::RevivePlayer);
}

} // namespace game
