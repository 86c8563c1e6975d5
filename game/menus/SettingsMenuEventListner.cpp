/*
 * Carries out the settings page's presses: the quality is changed and saved here, while pages,
 * popups and links are passed on to the main menu, the GameManager and the application.
 * currentQuality is the page's own copy of the stored quality; OnEnable loads it, OnPress_Quality
 * changes both, and the shown name is made from the copy. Services are fetched from Toolbox at
 * each use and tested, so a missing one leaves out its step and the rest still runs.
 */
#include "game/menus/SettingsMenuEventListner.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/InstalledPackages.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"
#include "platform/PlatformServices.h"

namespace game {

void SettingsMenuEventListner::OnEnable() {
    // Without preferences the field keeps the value it had.
    if (UserPrefs* prefs = Toolbox::Prefs()) currentQuality = prefs->graphicQuality;
    // The name shown must be the stored one from the first look at the page.
    SetGraphicsTxt(currentQuality);
}

void SettingsMenuEventListner::SetTxtsLanguage() {
    if (LanguageHandler* texts = Toolbox::Texts()) {
        texts->Set_Settings_TxtLanguage(this);
        // The calibration entry's label lives with the calibration's own texts.
        if (calibrationTxt)
            if (std::optional<std::string> label = texts->FormatText("CalibrationMenu", "settingsButton", 0))
                calibrationTxt->SetText(*label);
    }
    // The name depends on the language too, so it is written again after the labels.
    SetGraphicsTxt(currentQuality);
}

void SettingsMenuEventListner::SetGraphicsTxt(int i) {
    LanguageHandler* texts = Toolbox::Texts();
    // The range test comes first, so an index outside the four names never reaches the text
    // lookup.
    if (i < 0 || i > 3 || !texts || !graphicsQuality_ValueTxt) return;
    std::optional<std::string> name = texts->SettingsMenu_GetQualityTxt(i);
    if (!name) return;
    UserPrefs* prefs = Toolbox::Prefs();
    // Arabic letters change form with their neighbours, so the name is shaped before it goes to
    // the text field.
    if (prefs && prefs->language == LanguageHandler::kArabic) name = LanguageHandler::ShapeArabic(*name);
    graphicsQuality_ValueTxt->SetText(*name);
}

void SettingsMenuEventListner::OnPress_Quality() {
    Toolbox::Click();
    // Steps 0, 1, 2, 3 and back to 0; a stored value above 3 also goes to 0.
    currentQuality = currentQuality >= 3 ? 0 : currentQuality + 1;
    SetGraphicsTxt(currentQuality);
    if (UserPrefs* prefs = Toolbox::Prefs()) {
        // Stored before Save, so the saved profile holds the new quality.
        prefs->graphicQuality = currentQuality;
        prefs->Save();
    }
}

void SettingsMenuEventListner::OnPress_Language() {
    Toolbox::Click();
    // The page has to sit under the main menu's object; with no such parent the press only clicks.
    if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->Enable_LanguageMenu();
}

void SettingsMenuEventListner::OnPress_PrivacyPolicy() {
    Toolbox::Click();
    if (Constants* links = Toolbox::Settings()) engine().application().OpenURL(links->privacyPolicy);
}

void SettingsMenuEventListner::OnPress_FacebookButton() {
    Toolbox::Click();
    Constants* links = Toolbox::Settings();
    if (!links) return;
    // With the app found, the link made for it is opened; otherwise, and also when the check
    // fails, the ordinary one.
    engine().application().OpenURL(FacebookCheckerAndroid(kFacebookPackage) ? links->AndroidFbLike
                                                                            : links->NormalFbLike);
}

void SettingsMenuEventListner::OnPress_Options() {
    Toolbox::Click();
    // The menu and its scenery stay behind the popup's dim layer, as behind every other popup.
    if (GameManager* flow = Toolbox::Flow()) flow->Instantiate_OptionsMenu();
}

void SettingsMenuEventListner::OnPress_Calibration() {
    Toolbox::Click();
    // The menu steps aside before the popup is made; MakeWayForPopup(false) is the call that
    // brings it back.
    if (auto* pages = engine().FindObjectOfType<MenuHandler>()) pages->MakeWayForPopup(true);
    if (GameManager* flow = Toolbox::Flow()) flow->Instantiate_CalibrationMenu();
}

void SettingsMenuEventListner::OnPress_AboutUs() {
    Toolbox::Click();
    if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->OnPress_AboutUs();
}

bool SettingsMenuEventListner::FacebookCheckerAndroid(const std::string& package) {
    // Three outcomes: true, false, and empty when the question could not be answered. Only the
    // empty one is logged, and it then counts as not installed.
    const std::optional<bool> installed = InstalledPackages::Has(package);
    if (!installed) engine::Log::Info("Some Error occured!");
    return installed.value_or(false);
}

void SettingsMenuEventListner::Bind(engine::TypeBuilder<SettingsMenuEventListner>& type) {
    using S = SettingsMenuEventListner;
    type.Field("achievementTxt", &S::achievementTxt)
        .Field("signInTxt", &S::signInTxt)
        .Field("fbTxt", &S::fbTxt)
        .Field("graphicsQualityTxt", &S::graphicsQualityTxt)
        .Field("graphicsQuality_ValueTxt", &S::graphicsQuality_ValueTxt)
        .Field("languageTxt", &S::languageTxt)
        .Field("privacyPolicyTxt", &S::privacyPolicyTxt)
        .Field("calibrationTxt", &S::calibrationTxt)
        .Field("currentQuality", &S::currentQuality)
        .Method("SetTxtsLanguage", &S::SetTxtsLanguage)
        .Method("SetGraphicsTxt", &S::SetGraphicsTxt)
        .Method("OnPress_Quality", &S::OnPress_Quality)
        .Method("OnPress_Language", &S::OnPress_Language)
        .Method("OnPress_PrivacyPolicy", &S::OnPress_PrivacyPolicy)
        .Method("OnPress_FacebookButton", &S::OnPress_FacebookButton)
        .Method("OnPress_Options", &S::OnPress_Options)
        .Method("OnPress_AboutUs", &S::OnPress_AboutUs)
        .Method("OnPress_Calibration", &S::OnPress_Calibration);
}

} // namespace game
