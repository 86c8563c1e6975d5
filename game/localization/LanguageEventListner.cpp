/*
 * Lets the player pick one of five languages and shows the choice by tinting its button. The
 * language handlers all go through Press, which repaints the buttons, stores and saves the index,
 * and then has the enclosing menu rewrite its texts. Start reads the stored index and the normal
 * colour, then replays the matching press, so opening the page follows the same path as a tap. The
 * indices 0 to 4 must agree between SelectCurrentLanguage, the handlers and the order of texts in
 * LanguageHandler's rows.
 */
#include "game/localization/LanguageEventListner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageMenuHost.h"

namespace game {

namespace {

// Null for an unassigned button as well as for one without an image; Tint and Start both test for
// it.
engine::UiImage* ImageOf(const engine::Ref<engine::Button>& button) {
    return button ? button->gameObject().GetComponent<engine::UiImage>() : nullptr;
}

void Tint(const engine::Ref<engine::Button>& button, const engine::Color& color) {
    if (engine::UiImage* image = ImageOf(button)) image->SetColor(color);
}

} // namespace

void LanguageEventListner::Start() {
    if (UserPrefs* prefs = Toolbox::Prefs()) currentLanguage = prefs->language;
    // The normal tint is read from a button that is not the chosen one, before any tinting.
    if (engine::UiImage* image = ImageOf(currentLanguage != 0 ? english : french)) normalColor = image->GetColor();
    // Has to follow the colour reading above, since Press repaints every button with normalColor.
    SelectCurrentLanguage();
}

void LanguageEventListner::SelectCurrentLanguage() {
    engine::Log::Info(std::to_string(currentLanguage));
    switch (currentLanguage) {
    case 0: OnPress_English(); break;
    case 1: OnPress_French(); break;
    case 2: OnPress_Dutsch(); break;
    case 3: OnPress_Spanish(); break;
    case 4: OnPress_Arabic(); break;
    default: break;
    }
}

void LanguageEventListner::RevertAllColors() {
    for (const auto* button : {&english, &french, &spanish, &dutsch, &arabic}) Tint(*button, normalColor);
}

void LanguageEventListner::Press(const engine::Ref<engine::Button>& button, int language) {
    Toolbox::Click();
    // Clearing comes first: in the reverse order the chosen button would lose its tint again.
    RevertAllColors();
    Tint(button, pressedColor);
    UserPrefs* prefs = Toolbox::Prefs();
    // Without a profile the choice is not stored, but the tints and the menu refresh still take
    // place.
    if (prefs) prefs->language = language;
    // Saved before the texts change, so the choice holds even if the game is closed right away.
    if (prefs) prefs->Save();
    // The profile must hold the new index by now, because LanguageHandler reads its language from
    // there before it writes texts.
    if (auto* menu = gameObject().GetComponentInParent<LanguageMenuHost>()) menu->UpdateAllMenuTexts_Language();
}

void LanguageEventListner::OnPress_English() { Press(english, 0); }
void LanguageEventListner::OnPress_French() { Press(french, 1); }
void LanguageEventListner::OnPress_Dutsch() { Press(dutsch, 2); }
void LanguageEventListner::OnPress_Spanish() { Press(spanish, 3); }
void LanguageEventListner::OnPress_Arabic() { Press(arabic, 4); }

// Stores nothing, as Press has already saved any choice made on the page.
void LanguageEventListner::OnPress_Back() {
    Toolbox::Click();
    if (auto* menu = gameObject().GetComponentInParent<LanguageMenuHost>()) menu->EnableLastMenu();
}

void LanguageEventListner::Bind(engine::TypeBuilder<LanguageEventListner>& type) {
    type.Field("currentLanguage", &LanguageEventListner::currentLanguage)
        .Field("english", &LanguageEventListner::english)
        .Field("french", &LanguageEventListner::french)
        .Field("dutsch", &LanguageEventListner::dutsch)
        .Field("spanish", &LanguageEventListner::spanish)
        .Field("arabic", &LanguageEventListner::arabic)
        .Field("normalColor", &LanguageEventListner::normalColor)
        .Field("pressedColor", &LanguageEventListner::pressedColor)
        .Method("OnPress_English", &LanguageEventListner::OnPress_English)
        .Method("OnPress_French", &LanguageEventListner::OnPress_French)
        .Method("OnPress_Dutsch", &LanguageEventListner::OnPress_Dutsch)
        .Method("OnPress_Spanish", &LanguageEventListner::OnPress_Spanish)
        .Method("OnPress_Arabic", &LanguageEventListner::OnPress_Arabic)
        .Method("OnPress_Back", &LanguageEventListner::OnPress_Back)
        .Method("RevertAllColors", &LanguageEventListner::RevertAllColors)
        .Method("SelectCurrentLanguage", &LanguageEventListner::SelectCurrentLanguage);
}

} // namespace game
