#include "game/flow/popups/PauseMenuEventListner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/sound/AudioListener.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void PauseMenuEventListner::OnEnable() {
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    GameManager::doNotShowPopup = true;
    defaultTimeScale = engine().time().timeScale();
    engine().time().SetTimeScale(0);
}

void PauseMenuEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_Play();
}

void PauseMenuEventListner::Press_Play() {
    // One close per popup: a second press in the frame before it goes would show the HUD twice.
    if (closing_) return;
    closing_ = true;
    Toolbox::Click();
    GameManager::doNotShowPopup = false;
    if (GameplayScript* run = Toolbox::RunState()) run->EnableHud();
    engine().Destroy(&gameObject());
}

void PauseMenuEventListner::ProtectPlayer() {
    GameplayScript* run = Toolbox::RunState();
    if (!run || !run->player) return;
    if (auto* guard = run->player->GetComponent<PlayerCollisionHandler>()) guard->dontUltraDieMode = true;
}

void PauseMenuEventListner::Press_Home() {
    if (closing_) return;
    closing_ = true;
    ProtectPlayer();
    if (GameplayScript* run = Toolbox::RunState(); run && run->camListner) run->camListner->SetEnabled(false);
    Toolbox::Click();
    GameManager* flow = Toolbox::Flow();
    const std::shared_ptr<engine::AsyncOperation> before = flow ? flow->async : nullptr;
    if (flow) flow->Load_MenuScene();
    StayUntilTheLevelIsLeft(flow && flow->async != before ? flow->async : nullptr, true);
}

void PauseMenuEventListner::Press_Restart() {
    if (closing_) return;
    closing_ = true;
    ProtectPlayer();
    Toolbox::Click();
    if (GameManager* flow = Toolbox::Flow()) flow->Direct_LoadGameScene();
    StayUntilTheLevelIsLeft(nullptr, false);
}

// The popup goes with the level when the next scene replaces it; until then it is hidden and the
// game stands still. Should that scene not load, the player gets the popup back, and the level
// as it was, rather than a cube running on with neither camera nor controls.
void PauseMenuEventListner::StayUntilTheLevelIsLeft(std::shared_ptr<engine::AsyncOperation> load, bool background) {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    StartCoroutine(ComeBackIfStillHere(std::move(load), background));
}

engine::Routine PauseMenuEventListner::ComeBackIfStillHere(std::shared_ptr<engine::AsyncOperation> load,
                                                           bool background) {
    if (load)
        co_await load;
    else if (!background)
        co_await engine::NextFrame{}; // a scene loaded at once replaces this one at the end of the frame
    engine::Log::Warning("The next scene could not be loaded; the pause menu is back");
    GameplayScript* run = Toolbox::RunState();
    if (run && run->player)
        if (auto* guard = run->player->GetComponent<PlayerCollisionHandler>()) guard->dontUltraDieMode = false;
    if (run && run->camListner) run->camListner->SetEnabled(true);
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    closing_ = false;
}

void PauseMenuEventListner::OnDestroy() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->soundManager) box->soundManager->UnPause_All();
    engine().time().SetTimeScale(defaultTimeScale);
}

void PauseMenuEventListner::Bind(engine::TypeBuilder<PauseMenuEventListner>& type) {
    type.Field("defaultTimeScale", &PauseMenuEventListner::defaultTimeScale)
        .Method("Press_Play", &PauseMenuEventListner::Press_Play)
        .Method("Press_Home", &PauseMenuEventListner::Press_Home)
        .Method("Press_Restart", &PauseMenuEventListner::Press_Restart);
}

} // namespace game
