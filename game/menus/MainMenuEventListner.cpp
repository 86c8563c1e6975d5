/*
 * Runs the main menu: it switches between pages, opens the notices and the quit dialog, shows the
 * coin and cube totals and has the screens rewrite their texts. Every page change goes through
 * ShowOnlyPage. The page handlers also record in curMenu the page to come back to, while the
 * notices and the quit dialog leave it alone, and EnableLastMenu reopens whatever it holds. The
 * flag isQuitMenu is raised with the quit dialog and lowered by EnableLastMenu; in between, Update
 * ignores the Escape key.
 */
#include "game/menus/MainMenuEventListner.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/Constants.h"
#include "game/foundation/PanelGroup.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LocalizedScreen.h"
#include "game/menus/OptionsMenuEventHandler.h"
#include "game/menus/SettingsMenuEventListner.h"
#include "game/monetization/AdsManager.h"

namespace game {

// Fills the labels and texts first, then settles the profile's first-run mark and consent, and
// saves once at the end so that those changes are written together.
void MainMenuEventListner::Start() {
    // Passing 0 puts the stored total on the label with nothing gained.
    UpdateTotalCoinsText(0);
    UpdateTotalCubesText(0);
    UpdateAllMenuTexts_Language();
    UserPrefs* prefs = Toolbox::Prefs();
    // A value of 0 or less becomes 1; a higher one is kept.
    if (prefs && prefs->firstRun <= 0) prefs->firstRun = 1;
    if (prefs && prefs->gdprConsent == 0) Enable_ConsentMenu();
    // Gives EnableLastMenu a page to reopen before any tab has been pressed.
    curMenu = levelSelectionMenu;
    lastMenu = levelSelectionMenu;
    // The ad identifiers may not have arrived with the remote settings yet.
    AdsManager* ads = AdsManager::Instance();
    // A missing ads manager and a refused request end alike: the message is logged and the menu
    // carries on.
    if (!ads || !ads->Request_Admob_RAD()) engine::Log::Info("Couldn't load AD ID because of xml download delay!");
    if (prefs) prefs->Save();
}

void MainMenuEventListner::Update() {
    // While the quit dialog is open the key does nothing here, so the dialog is not opened a
    // second time.
    if (!engine().input().GetKeyDown(engine::Key::Escape) || isQuitMenu) return;
    // Under a popup that has the menu make way its canvas is off; under those that keep it in
    // sight, dimmed, the key is the popup's all the same.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>(); canvas && !canvas->enabled()) return;
    if (FindObjectOfType<OptionsMenuEventHandler>()) return;
    engine::Log::Info("QuitPressed!");
    OnPress_Quit();
}

// Changes the total in the profile and shows the result. It does not save, so a caller that needs
// the new total kept has to save the profile itself.
void MainMenuEventListner::UpdateTotalCoinsText(int val) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!coinsText || !prefs) return;
    prefs->totalCoins = Added(prefs->totalCoins, val);
    coinsText->SetText(std::to_string(prefs->totalCoins));
}

void MainMenuEventListner::UpdateTotalCubesText(int val) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!cubesText || !prefs) return;
    prefs->totalCubes = Added(prefs->totalCubes, val);
    cubesText->SetText(std::to_string(prefs->totalCubes));
}

engine::GameObject* MainMenuEventListner::PageObject(Page page) const {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // page that was not added here.
    switch (page) {
    case Page::Home: return levelSelectionMenu.Get();
    case Page::Characters: return charactersMenu.Get();
    case Page::Settings: return settingsMenu.Get();
    case Page::Cubes: return cubesMenu.Get();
    case Page::Gold: return goldMenu.Get();
    case Page::Language: return languageMenu.Get();
    case Page::NoVideo: return noVideoMenu.Get();
    case Page::NoConnection: return noConnectionMenu.Get();
    case Page::ConsentMenu: return consentMenu.Get();
    case Page::AboutUs: return aboutusMenu.Get();
    case Page::MyMusic: return myMusicMenu.Get();
    case Page::Quit: return quitMenu.Get();
    }
    return nullptr;
}

// Closes the pages in alsoHide, then shows one page out of the group below. The notices, the
// consent page and the quit dialog are not in that group, so each stays as it is unless the caller
// names it in alsoHide.
void MainMenuEventListner::ShowOnlyPage(engine::GameObject* show, std::initializer_list<Page> alsoHide) {
    for (Page page : alsoHide)
        if (engine::GameObject* object = PageObject(page)) object->SetActive(false);
    // A new full page has to be listed here, or it would stay open when another one is shown.
    PanelGroup::ShowOnly(show, {PageObject(Page::Home), PageObject(Page::Characters), PageObject(Page::Settings),
                                PageObject(Page::Cubes), PageObject(Page::Gold), PageObject(Page::Language),
                                PageObject(Page::AboutUs), PageObject(Page::MyMusic)});
}

// The highlight keeps its old target when either it or the tab is not set.
void MainMenuEventListner::MoveHighlightTo(const engine::Ref<engine::GameObject>& tab) {
    if (pivotCircle && tab) pivotCircle->target = tab;
}

using P = MainMenuEventListner;

void MainMenuEventListner::OnPress_Home() {
    // The consent page belongs to about-us: the two tabs that lead to it close it.
    ShowOnlyPage(levelSelectionMenu.Get(), {Page::ConsentMenu});
    // Recorded so that a notice or the quit dialog opened from here leads back here.
    curMenu = levelSelectionMenu;
    MoveHighlightTo(home);
}

void MainMenuEventListner::OnPress_Character() {
    ShowOnlyPage(charactersMenu.Get());
    curMenu = charactersMenu;
    MoveHighlightTo(characters);
}

void MainMenuEventListner::OnPress_Settings() {
    ShowOnlyPage(settingsMenu.Get());
    curMenu = settingsMenu;
    MoveHighlightTo(settings);
}

void MainMenuEventListner::OnPress_AboutUs() {
    ShowOnlyPage(aboutusMenu.Get(), {Page::ConsentMenu});
    curMenu = aboutusMenu;
    // About-us marks the Home tab, as the player's songs do.
    MoveHighlightTo(home);
}

// The player's own songs belong to Home: its tab stays marked.
void MainMenuEventListner::OnPress_MyMusic() {
    ShowOnlyPage(myMusicMenu.Get(), {Page::ConsentMenu});
    curMenu = myMusicMenu;
    MoveHighlightTo(home);
}

// The highlight is not moved, so the tab marked before stays marked while this page or the gold
// page is open.
void MainMenuEventListner::OnPress_Cubes() {
    ShowOnlyPage(cubesMenu.Get());
    curMenu = cubesMenu;
}

void MainMenuEventListner::OnPress_Gold() {
    ShowOnlyPage(goldMenu.Get());
    curMenu = goldMenu;
}

void MainMenuEventListner::Enable_LanguageMenu() {
    ShowOnlyPage(languageMenu.Get());
    // Records the settings page rather than the language page, so EnableLastMenu, which the
    // language page calls to go back, lands on the settings.
    curMenu = settingsMenu;
}

// The notices and the quit dialog show over no page; each closes the other notice it could meet.
void MainMenuEventListner::Enable_NoVideo() { ShowOnlyPage(noVideoMenu.Get(), {Page::NoConnection}); }

// Leaves curMenu alone, as the other notice does. Opened from the cubes page, it hides that page,
// and EnableLastMenu then closes the notice and shows the cubes again.
void MainMenuEventListner::Enable_NoConnection() { ShowOnlyPage(noConnectionMenu.Get(), {Page::NoVideo}); }

void MainMenuEventListner::Enable_ConsentMenu() { ShowOnlyPage(consentMenu.Get(), {Page::Quit}); }

void MainMenuEventListner::OnPress_Quit() {
    ShowOnlyPage(nullptr, {Page::ConsentMenu});
    isQuitMenu = true;
    // The dialog is outside the group that ShowOnlyPage switches, so it is shown by hand.
    if (quitMenu) quitMenu->SetActive(true);
}

// The way back from a notice, the quit dialog or the language page: closes them along with every
// page of the group, lets the Escape key work again and reopens the page in curMenu.
void MainMenuEventListner::EnableLastMenu() {
    ShowOnlyPage(nullptr, {Page::NoVideo, Page::Quit, Page::NoConnection});
    isQuitMenu = false;
    if (curMenu) curMenu->SetActive(true);
}

void MainMenuEventListner::OnPress_MoreGames() {
    Toolbox::Click();
    // The link comes from the settings object; without one the press opens nothing.
    if (Constants* settingsValues = Toolbox::Settings()) engine().application().OpenURL(settingsValues->moreGamesLink);
}

// The settings page goes first through its own method and is passed over in the loop, so it is not
// written twice. Without a settings page the comparison is against null, and every screen found is
// written.
void MainMenuEventListner::UpdateAllMenuTexts_Language() {
    SettingsMenuEventListner* settingsPage =
        settingsMenu ? settingsMenu->GetComponent<SettingsMenuEventListner>() : nullptr;
    if (settingsPage) settingsPage->SetTxtsLanguage();
    for (LocalizedScreen* screen : engine().FindObjectsOfType<LocalizedScreen>(true))
        if (screen != settingsPage) screen->ApplyLanguage();
}

// The strings are the names by which fields and methods are looked up at run time, so they have to
// stay the same when a member is renamed in the code.
void MainMenuEventListner::Bind(engine::TypeBuilder<MainMenuEventListner>& type) {
    type.Field("pivotCircle", &P::pivotCircle)
        .Field("isQuitMenu", &P::isQuitMenu)
        .Field("coinsText", &P::coinsText)
        .Field("cubesText", &P::cubesText)
        .Field("curMenu", &P::curMenu)
        .Field("quitMenu", &P::quitMenu)
        .Field("levelSelectionMenu", &P::levelSelectionMenu)
        .Field("charactersMenu", &P::charactersMenu)
        .Field("settingsMenu", &P::settingsMenu)
        .Field("cubesMenu", &P::cubesMenu)
        .Field("goldMenu", &P::goldMenu)
        .Field("languageMenu", &P::languageMenu)
        .Field("noVideoMenu", &P::noVideoMenu)
        .Field("noConnectionMenu", &P::noConnectionMenu)
        .Field("consentMenu", &P::consentMenu)
        .Field("aboutusMenu", &P::aboutusMenu)
        .Field("myMusicMenu", &P::myMusicMenu)
        .Field("home", &P::home)
        .Field("characters", &P::characters)
        .Field("settings", &P::settings)
        .Field("lastMenu", &P::lastMenu)
        .Field("moreGames", &P::moreGames)
        .Method("OnPress_Home", &P::OnPress_Home)
        .Method("OnPress_Character", &P::OnPress_Character)
        .Method("OnPress_Settings", &P::OnPress_Settings)
        .Method("OnPress_AboutUs", &P::OnPress_AboutUs)
        .Method("OnPress_MyMusic", &P::OnPress_MyMusic)
        .Method("OnPress_Cubes", &P::OnPress_Cubes)
        .Method("OnPress_Gold", &P::OnPress_Gold)
        .Method("OnPress_Quit", &P::OnPress_Quit)
        .Method("OnPress_MoreGames", &P::OnPress_MoreGames)
        .Method("Enable_LanguageMenu", &P::Enable_LanguageMenu)
        .Method("Enable_NoVideo", &P::Enable_NoVideo)
        .Method("Enable_NoConnection", &P::Enable_NoConnection)
        .Method("Enable_ConsentMenu", &P::Enable_ConsentMenu)
        .Method("EnableLastMenu", &P::EnableLastMenu)
        .Method("UpdateAllMenuTexts_Language", &P::UpdateAllMenuTexts_Language);
}

} // namespace game
