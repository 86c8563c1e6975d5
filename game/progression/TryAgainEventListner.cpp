/*
 * Handles the two ways out of the try-again menu: reloading the current scene or going back to the
 * main menu. Either one sets leaving_, which nothing here clears, so the first press wins and
 * later ones do nothing.
 */
#include "game/progression/TryAgainEventListner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void TryAgainEventListner::OnEnable() {
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_TryAgainMenu_TxtLanguage(this);
}

void TryAgainEventListner::Update() {
    // Escape retries rather than going home, and passes the same leaving_ check as the button.
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_TryAgain();
}

void TryAgainEventListner::Press_TryAgain() {
    if (leaving_) return;
    leaving_ = true;
    Toolbox::Click();
    if (SoundManager* sound = Toolbox::Sound()) sound->Stop_BGSound();
    // Reloading the active scene brings a new run state, so a running practice is placed at its
    // checkpoint again.
    engine().sceneManager().LoadScene(engine().sceneManager().activeSceneName());
}

void TryAgainEventListner::Press_Home() {
    if (leaving_) return;
    leaving_ = true;
    if (GameplayScript* run = Toolbox::RunState(); run && run->camListner) run->camListner->SetEnabled(false);
    Toolbox::Click();
    if (GameManager* flow = Toolbox::Flow()) flow->Load_MenuScene();
    // Comes last because it removes the object this method runs on.
    engine().Destroy(&gameObject());
}

void TryAgainEventListner::Bind(engine::TypeBuilder<TryAgainEventListner>& type) {
    type.Field("title", &TryAgainEventListner::title)
        .Method("Press_TryAgain", &TryAgainEventListner::Press_TryAgain)
        .Method("Press_Home", &TryAgainEventListner::Press_Home);
}

} // namespace game
