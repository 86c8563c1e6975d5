/*
 * Opens a small panel for the level at the strip's centre and starts a practice from the chosen
 * point. The level is not stored when the panel opens: CentredLevel reads it from the strip each
 * time, for the button's visibility, for the press and again for the choice. Practise then hands
 * the level to the session and asks the page list above to load the game scene.
 */
#include "game/progression/PracticeMenu.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MenuHandler.h"
#include "game/progression/LevelSelectionLevelBtnHandler.h"
#include "game/progression/PracticeSession.h"
#include "game/progression/ScrollRectSnap.h"

namespace game {

void PracticeMenu::OnEnable() {
    ApplyLanguage();
    if (panel) panel->SetActive(false);
}

void PracticeMenu::OnDisable() {
    if (panel) panel->SetActive(false);
}

void PracticeMenu::ApplyLanguage() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_PracticeMenu_TxtLanguage(this);
}

int PracticeMenu::CentredLevel() const {
    if (!strip) return -1;
    const int index = strip->minButtonNum;
    // The strip's index is checked against its list, and an empty slot counts as no level, so
    // callers need only test for a negative result.
    if (index < 0 || index >= static_cast<int>(strip->bttn.size()) || !strip->bttn[static_cast<size_t>(index)])
        return -1;
    auto* level = strip->bttn[static_cast<size_t>(index)]->gameObject().GetComponent<LevelSelectionLevelBtnHandler>();
    return level && !level->isLocked ? level->levelNum : -1;
}

void PracticeMenu::Update() {
    const bool open = panel && panel->activeSelf();
    // Worked out each frame, because the strip can bring a locked level to the centre at any time;
    // an open panel also hides the button.
    if (practiceButton) practiceButton->SetActive(!open && CentredLevel() >= 0);
    if (open && engine().input().GetKeyDown(engine::Key::Escape)) Press_Close();
}

void PracticeMenu::Press_Practice() {
    // Tested again here, since the strip may have moved after the last Update showed the button.
    if (CentredLevel() < 0) return;
    Toolbox::Click();
    if (panel) panel->SetActive(true);
    if (practiceButton) practiceButton->SetActive(false);
}

void PracticeMenu::Press_Close() {
    Toolbox::Click();
    if (panel) panel->SetActive(false);
}

void PracticeMenu::Practise(int checkpoint) {
    const int level = CentredLevel();
    PracticeSession* session = PracticeSession::Instance();
    auto* pages = gameObject().GetComponentInParent<MenuHandler>();
    // All three are needed before anything changes: Begin already replaces the profile's current
    // level, so finding no page list after it would need an undo.
    if (level < 0 || !session || !pages) {
        engine::Log::Warning("PracticeMenu: no unlocked level at the centre or no page list; no practice");
        return;
    }
    // Begin comes before the load because it sets the level that the scene is loaded for. When it
    // refuses, the panel stays open; when the load is refused further down, End puts the former
    // level back.
    if (!session->Begin(level, checkpoint)) return;
    if (panel) panel->SetActive(false);
    // Straight to the level: a practice keeps the vehicle and environment chosen before.
    if (!pages->LoadGameScene()) session->End();
}

void PracticeMenu::Bind(engine::TypeBuilder<PracticeMenu>& type) {
    using P = PracticeMenu;
    type.Field("strip", &P::strip)
        .Field("practiceButton", &P::practiceButton)
        .Field("panel", &P::panel)
        .Field("buttonTxt", &P::buttonTxt)
        .Field("titleTxt", &P::titleTxt)
        .Field("fromStartTxt", &P::fromStartTxt)
        .Field("from50Txt", &P::from50Txt)
        .Field("from75Txt", &P::from75Txt)
        .Field("noteTxt", &P::noteTxt)
        .Method("Press_Practice", &P::Press_Practice)
        .Method("Press_Close", &P::Press_Close)
        .Method("Press_FromStart", &P::Press_FromStart)
        .Method("Press_From50", &P::Press_From50)
        .Method("Press_From75", &P::Press_From75);
}

} // namespace game
