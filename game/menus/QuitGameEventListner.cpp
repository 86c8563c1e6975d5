/*
 * Answers the quit dialog, which is one of the main menu's pages. Each time it is enabled,
 * LanguageHandler fills its texts, so a language changed in the meantime shows up. No hands
 * control to the main menu above it, while Yes saves the profile and then asks the application to
 * quit.
 */
#include "game/menus/QuitGameEventListner.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"

namespace game {

void QuitGameEventListner::ApplyLanguage() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_QuitMenu_TxtLanguage(this);
}

void QuitGameEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) OnPress_No();
}

// The dialog does not hide itself: EnableLastMenu does the page switch, so without a main menu
// among the parents nothing happens.
void QuitGameEventListner::OnPress_No() {
    if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->EnableLastMenu();
}

void QuitGameEventListner::OnPress_Yes() {
    // Whatever was earned since the last save is kept before the game ends.
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
    engine().application().Quit();
}

void QuitGameEventListner::Bind(engine::TypeBuilder<QuitGameEventListner>& type) {
    type.Field("message", &QuitGameEventListner::message)
        .Field("yes", &QuitGameEventListner::yes)
        .Field("no", &QuitGameEventListner::no)
        .Method("OnPress_No", &QuitGameEventListner::OnPress_No)
        .Method("OnPress_Yes", &QuitGameEventListner::OnPress_Yes);
}

} // namespace game
