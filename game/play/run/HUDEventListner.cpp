#include "game/play/run/HUDEventListner.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void HUDEventListner::OnEnable() {
    if (Toolbox* box = Toolbox::Instance()) box->hudListner = this;
    firstTap = true;
}

void HUDEventListner::Start() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->userPrefs) box->userPrefs->Save();
    GameplayScript* run = Toolbox::RunState();
    if (run && run->player) playerMovement = run->player->GetComponent<PlayerMovement>();
}

void HUDEventListner::InputUpdate() {
    engine::Input& input = engine().input();
    if (input.GetKeyDown(engine::Key::A) || input.GetKeyDown(engine::Key::KeypadEnter)) Press_Tap();
}

void HUDEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_Pause();
}

void HUDEventListner::Press_Tap() {
    if (noInput) return;
    GameplayScript* run = Toolbox::RunState();
    if (!playerMovement && run && run->player) playerMovement = run->player->GetComponent<PlayerMovement>();
    // Back from the pause menu the cube is still running: this tap is a turn, and the music
    // goes on from where the pause left it.
    if (firstTap && PlayerMovement::startMovement) firstTap = false;
    if (!firstTap) {
        if (playerMovement) playerMovement->ChangeDirection();
        return;
    }
    PlayerMovement::startMovement = true;
    firstTap = false;
    if (!run) return;
    if (run->player) {
        if (auto* body = run->player->GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    }
    run->startTimer = true;
    Toolbox* box = Toolbox::Instance();
    if (!box || !box->soundManager) return;
    if (run->checkpointLevel != 0)
        box->soundManager->Play_SoundFromCheckpoint();
    else
        box->soundManager->Play_GameBGSound();
}

void HUDEventListner::Press_Pause() {
    Toolbox* box = Toolbox::Instance();
    if (!box) return;
    if (box->soundManager) {
        box->soundManager->Pause_All();
        box->soundManager->Play_ButtonClick();
    }
    if (box->gameManager) box->gameManager->Instantiate_PauseMenu();
}

void HUDEventListner::DestroyHud() { engine().Destroy(&gameObject()); }

void HUDEventListner::Set_ScoreText(float val) {
    if (!scoreTxt) return;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, val);
    scoreTxt->SetText(std::string(buffer, result.ptr));
}

void HUDEventListner::Bind(engine::TypeBuilder<HUDEventListner>& type) {
    type.Field("firstTap", &HUDEventListner::firstTap)
        .Field("noInput", &HUDEventListner::noInput)
        .Field("scoreTxt", &HUDEventListner::scoreTxt)
        .Method("Press_Tap", &HUDEventListner::Press_Tap)
        .Method("Press_Pause", &HUDEventListner::Press_Pause)
        .Method("DestroyHud", &HUDEventListner::DestroyHud)
        .Method("Set_ScoreText", &HUDEventListner::Set_ScoreText);
}

} // namespace game
