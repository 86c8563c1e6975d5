/*
 * Connects a page's buttons to the menu around it. Level presses check the player's cubes first,
 * then record the level and step forward; forward and back go to the MenuHandler among the
 * parents, which replaces the page or loads the level.
 */
#include "game/menus/StandInPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"

namespace game {

void StandInPage::Update() {
    // The back key is acted on only by pages that have the flag set.
    if (backKeyStepsBack && engine().input().GetKeyDown(engine::Key::Escape)) Press_BackButton();
}

void StandInPage::Press_Level(int levelNum) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // With no cubes left the press leads to the cubes page instead, and the current level stays
    // unchanged.
    if (prefs->totalCubes <= 0) {
        if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->OnPress_Cubes();
        return;
    }
    // Set before stepping forward, because that step may start loading the current level straight
    // away.
    prefs->currentLevel = levelNum;
    Press_ForwardButton();
}

void StandInPage::Press_ForwardButton() {
    if (auto* pages = gameObject().GetComponentInParent<MenuHandler>())
        pages->ForwardButton();
    else
        engine::Log::Error("Level Selection menu has no parent to call its function!");
}

void StandInPage::Press_BackButton() {
    if (auto* pages = gameObject().GetComponentInParent<MenuHandler>())
        pages->BackButton();
    else
        engine::Log::Error("Main menu has no parent to call its function!");
}

void StandInPage::Bind(engine::TypeBuilder<StandInPage>& type) {
    type.Field("backKeyStepsBack", &StandInPage::backKeyStepsBack)
        .Method("Press_Level", &StandInPage::Press_Level)
        .Method("Press_ForwardButton", &StandInPage::Press_ForwardButton)
        .Method("Press_BackButton", &StandInPage::Press_BackButton);
}

} // namespace game
