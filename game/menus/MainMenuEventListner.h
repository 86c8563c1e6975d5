#pragma once
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/TotalsScreen.h"
#include "game/localization/LanguageMenuHost.h"
#include "game/play/motion/TweenMovementToTransform.h"

namespace engine {
class GameObject;
}

namespace game {

// The main menu: the gold and cube totals, the tab highlight, and the switch between its pages
// (objects of its template that are only shown or hidden). The notices and the quit dialog
// remember the page chosen before them (curMenu), and EnableLastMenu goes back to it; the
// language page counts as part of the settings page.
class MainMenuEventListner : public engine::Component, public TotalsScreen, public LanguageMenuHost {
public:
    MainMenuEventListner() : TotalsScreen(this) {}

    engine::Ref<TweenMovementToTransform> pivotCircle;
    bool isQuitMenu = false;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> cubesText;
    engine::Ref<engine::GameObject> curMenu;
    engine::Ref<engine::GameObject> quitMenu;
    engine::Ref<engine::GameObject> levelSelectionMenu;
    engine::Ref<engine::GameObject> charactersMenu;
    engine::Ref<engine::GameObject> settingsMenu;
    engine::Ref<engine::GameObject> cubesMenu;
    engine::Ref<engine::GameObject> goldMenu;
    engine::Ref<engine::GameObject> languageMenu;
    engine::Ref<engine::GameObject> noVideoMenu;
    engine::Ref<engine::GameObject> noConnectionMenu;
    engine::Ref<engine::GameObject> consentMenu;
    engine::Ref<engine::GameObject> aboutusMenu;
    engine::Ref<engine::GameObject> myMusicMenu;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> characters;
    engine::Ref<engine::GameObject> settings;
    engine::Ref<engine::GameObject> lastMenu;
    engine::Ref<engine::GameObject> moreGames;

    void OnEnable() override { RegisterTotals(); }
    void OnDisable() override { UnregisterTotals(); }
    // Totals and texts, the consent page on first use, a rewarded video asked for, the profile saved.
    void Start() override;
    // The back key opens the quit dialog, unless it is open or the menu is hidden under a popup.
    void Update() override;

    void UpdateTotalCoinsText(int val) override;
    void UpdateTotalCubesText(int val) override;
    void BackFromNoVideo() override { EnableLastMenu(); }
    void ShowNoVideo() override { Enable_NoVideo(); }
    void ShowNoConnection() override { Enable_NoConnection(); }
    void ShowGoldOffers() override { OnPress_Gold(); }
    void ShowHome() override { OnPress_Home(); }
    Kind totalsKind() const override { return Kind::MainMenu; }

    void OnPress_Home();
    void OnPress_Character();
    void OnPress_Settings();
    void OnPress_AboutUs();
    void OnPress_MyMusic();
    void OnPress_Cubes();
    void OnPress_Gold();
    void OnPress_Quit();
    void OnPress_MoreGames();
    void Enable_LanguageMenu();
    void Enable_NoVideo();
    void Enable_NoConnection();
    void Enable_ConsentMenu();
    void EnableLastMenu() override;
    // The settings labels at once, then every other live screen with texts of its own.
    void UpdateAllMenuTexts_Language() override;

    static void Bind(engine::TypeBuilder<MainMenuEventListner>& type);

private:
    enum class Page {
        Home,
        Characters,
        Settings,
        Cubes,
        Gold,
        Language,
        NoVideo,
        NoConnection,
        ConsentMenu,
        AboutUs,
        MyMusic,
        Quit
    };
    engine::GameObject* PageObject(Page page) const;
    // Shows `show` alone of the tabs' pages (Home to MyMusic), after hiding `alsoHide`.
    void ShowOnlyPage(engine::GameObject* show, std::initializer_list<Page> alsoHide = {});
    void MoveHighlightTo(const engine::Ref<engine::GameObject>& tab);
};

} // namespace game
