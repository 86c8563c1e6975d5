/*
 * Drives the main menu through its operations, button taps and the back key, then checks which
 * pages are active, what curMenu holds and where the highlight aims. Tab and offer pages become
 * curMenu, while the notices, the consent page and the quit dialog cover it without changing it,
 * so EnableLastMenu can bring the chosen page back. Other tests follow the gold and cube totals
 * from prefs into their texts, the ad request made as the menu starts, and the store link.
 */
#include <climits>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/menus/MenuTest.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reachability/FixedReachability.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Menu = game::MainMenuEventListner;

class MainMenuTest : public menutest::MenuTest {
protected:
    // Every page of the main menu by the name its object has in the template.
    const std::vector<std::string> kPages = {"LevelSelection", "Characters",   "Settings",   "Language",
                                             "AboutUs",        "CubesOffers",  "GoldOffers", "Consent",
                                             "NoVideo",        "NoConnection", "Quit"};
};

class FirstStartTest : public menutest::MenuTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already cleared when
    // the set-up runs.
    FirstStartTest() { consentGiven = false; }
};

TEST_F(FirstStartTest, ConsentIsAskedOnFirstUseThenTheMenuShowsTotalsAndIsSaved) {
    EXPECT_TRUE(Shown("Consent"));
    EXPECT_FALSE(Shown("LevelSelection"));
    // The consent page is shown without being chosen: curMenu already holds the page that belongs
    // underneath.
    EXPECT_EQ(menu->curMenu.Get(), Page("LevelSelection"));
    EXPECT_EQ(prefs->firstRun, 1);
    // This reads the preferences store and not the profile in memory; the fallback is 0, so a 1
    // can only come from a saved value.
    EXPECT_EQ(services->preferences->GetInt("FirstRun", 0), 1) << "the profile was saved";
    EXPECT_EQ(menu->coinsText->GetText(), "0");
    EXPECT_EQ(menu->cubesText->GetText(), "15");
    // Home (what the consent page calls after either answer) gives the level selection back.
    menu->OnPress_Home();
    EXPECT_FALSE(Shown("Consent"));
    EXPECT_TRUE(Shown("LevelSelection"));
}

TEST_F(MainMenuTest, WithConsentGivenTheLevelSelectionIsShownAlone) {
    for (const std::string& page : kPages) EXPECT_EQ(Shown(page), page == "LevelSelection") << page;
    EXPECT_EQ(menu->pivotCircle->target.Get(), InMenu("TabBar/Home"));
}

// What each operation hides, shows, chooses and where it puts the highlight, from a menu where
// every page is shown and the highlight stands on nothing.
TEST_F(MainMenuTest, EveryPageSwitchHidesShowsChoosesAndMovesTheHighlightAsItShould) {
    // One row per operation. A page in neither hidden nor shown must stay as it was, which here
    // means active: OnPress_Home, for example, leaves NoVideo, NoConnection and Quit alone.
    struct Case {
        const char* operation;
        std::function<void(Menu&)> call;
        std::vector<std::string> hidden;
        std::string shown;
        std::string chosen; // "" leaves curMenu as it was
        std::string tab;    // "" leaves the highlight
    };
    // Shown and chosen differ on purpose in some rows. Enable_LanguageMenu shows Language but
    // chooses Settings, so going back from the language page lands on Settings. The notices,
    // consent and quit rows leave chosen empty because they only cover the current page. A new
    // page in the menu has to be added to kPages and to the hidden list of each operation that
    // closes it.
    const std::vector<Case> cases = {
        {"OnPress_Home",
         [](Menu& m) { m.OnPress_Home(); },
         {"Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "Consent", "AboutUs"},
         "LevelSelection",
         "LevelSelection",
         "TabBar/Home"},
        {"OnPress_Character",
         [](Menu& m) { m.OnPress_Character(); },
         {"LevelSelection", "Settings", "CubesOffers", "GoldOffers", "Language", "AboutUs"},
         "Characters",
         "Characters",
         "TabBar/Characters"},
        {"OnPress_Settings",
         [](Menu& m) { m.OnPress_Settings(); },
         {"LevelSelection", "Characters", "CubesOffers", "GoldOffers", "Language", "AboutUs"},
         "Settings",
         "Settings",
         "TabBar/Settings"},
        {"OnPress_AboutUs",
         [](Menu& m) { m.OnPress_AboutUs(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "Consent"},
         "AboutUs",
         "AboutUs",
         "TabBar/Home"},
        {"OnPress_Cubes",
         [](Menu& m) { m.OnPress_Cubes(); },
         {"LevelSelection", "Characters", "Settings", "GoldOffers", "Language", "AboutUs"},
         "CubesOffers",
         "CubesOffers",
         ""},
        {"OnPress_Gold",
         [](Menu& m) { m.OnPress_Gold(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "Language", "AboutUs"},
         "GoldOffers",
         "GoldOffers",
         ""},
        {"Enable_LanguageMenu",
         [](Menu& m) { m.Enable_LanguageMenu(); },
         {"LevelSelection", "Characters", "CubesOffers", "GoldOffers", "Settings", "AboutUs"},
         "Language",
         "Settings",
         ""},
        {"Enable_NoVideo",
         [](Menu& m) { m.Enable_NoVideo(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "NoConnection",
          "AboutUs"},
         "NoVideo",
         "",
         ""},
        {"Enable_NoConnection",
         [](Menu& m) { m.Enable_NoConnection(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "NoVideo", "AboutUs"},
         "NoConnection",
         "",
         ""},
        {"Enable_ConsentMenu",
         [](Menu& m) { m.Enable_ConsentMenu(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "Quit", "AboutUs"},
         "Consent",
         "",
         ""},
        {"OnPress_Quit",
         [](Menu& m) { m.OnPress_Quit(); },
         {"LevelSelection", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "Consent", "AboutUs"},
         "Quit",
         "",
         ""},
        {"EnableLastMenu",
         [](Menu& m) { m.EnableLastMenu(); },
         {"NoVideo", "Quit", "Characters", "Settings", "CubesOffers", "GoldOffers", "Language", "NoConnection",
          "AboutUs"},
         "LevelSelection",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // With every page active, a page that an operation forgets to hide stays visible and fails
        // the check; starting from the normal menu it would have been hidden already.
        for (const std::string& page : kPages) Page(page)->SetActive(true);
        // Each row starts from the same chosen page, whatever the row before it chose.
        // EnableLastMenu depends on this: it shows whatever curMenu holds, hence LevelSelection in
        // its row.
        menu->curMenu = Page("LevelSelection");
        engine::GameObject* before = menu->curMenu.Get();
        // Cleared so that an operation which should leave the highlight alone can be told from one
        // that aims it at a tab: the first must still find null here.
        menu->pivotCircle->target = nullptr;
        c.call(*menu);
        for (const std::string& page : kPages) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), page) != c.hidden.end();
            EXPECT_EQ(Shown(page), !hidden || page == c.shown) << page;
        }
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_EQ(menu->curMenu.Get(), c.chosen.empty() ? before : Page(c.chosen));
        EXPECT_EQ(menu->pivotCircle->target.Get(), c.tab.empty() ? nullptr : InMenu(c.tab));
    }
    // The quit dialog marks itself open and EnableLastMenu clears the mark.
    menu->OnPress_Quit();
    EXPECT_TRUE(menu->isQuitMenu);
    menu->EnableLastMenu();
    EXPECT_FALSE(menu->isQuitMenu);
}

TEST_F(MainMenuTest, TheTabsSwitchPagesAndTheHighlightSlidesUnderTheChosenTab) {
    // A copy of the position taken before the tap, to measure the slide against.
    const engine::Vector3 homeAt = InMenu("TabBar/Highlight")->transform().position();
    TapMenu("TabBar/Settings");
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("LevelSelection"));
    // The tap only chooses the tab; the highlight needs frames to travel, so its place is compared
    // after 60 of them, to within one unit on each axis.
    Frames(60);
    const engine::UiBox highlight = InMenu("TabBar/Highlight")->GetComponent<engine::RectTransform>()->rect();
    const engine::UiBox tab = InMenu("TabBar/Settings")->GetComponent<engine::RectTransform>()->rect();
    EXPECT_NEAR(highlight.center().x, tab.center().x, 1.0f);
    EXPECT_NEAR(highlight.center().y, tab.center().y, 1.0f);
    // Shows that the highlight really travelled to the right, by more than 100 units from where it
    // stood under Home.
    EXPECT_GT(InMenu("TabBar/Highlight")->transform().position().x, homeAt.x + 100);
    TapMenu("TabBar/Characters");
    EXPECT_TRUE(Shown("Characters"));
    TapMenu("TabBar/Home");
    EXPECT_TRUE(Shown("LevelSelection"));
    EXPECT_FALSE(Shown("Characters"));
}

TEST_F(MainMenuTest, TheBackKeyOpensTheQuitDialogOnceAndNoReturnsToTheChosenPage) {
    // The same round is played twice, closing the dialog first with its No button and then with a
    // second press of the back key. Each round begins by choosing Settings, so that is the page
    // which must return.
    for (const char* no : {"button", "back key"}) {
        SCOPED_TRACE(no);
        TapMenu("TabBar/Settings");
        LogCapture logs;
        BackKey();
        EXPECT_TRUE(Shown("Quit"));
        EXPECT_FALSE(Shown("Settings"));
        EXPECT_TRUE(menu->isQuitMenu);
        EXPECT_EQ(logs.Count(LogLevel::Info, "QuitPressed!"), 1);
        Frames(1);
        if (std::string(no) == "button")
            TapMenu("Content/Quit/Card/No");
        else
            BackKey();
        Frames(1);
        EXPECT_FALSE(Shown("Quit")) << "the second press closes the dialog instead of opening it again";
        EXPECT_TRUE(Shown("Settings"));
        EXPECT_FALSE(menu->isQuitMenu);
        // Still one: the press that closed the dialog did not go through the quit operation again.
        // With the dialog open, the back key has to act as No.
        EXPECT_EQ(logs.Count(LogLevel::Info, "QuitPressed!"), 1);
    }
}

TEST_F(MainMenuTest, NoVideoAfterTheGoldOffersGoesBackToTheGoldOffers) {
    // Opening the offers makes GoldOffers the chosen page. ShowNoVideo hides it but leaves curMenu
    // alone, so Back finds it again.
    menu->OnPress_Gold();
    menu->ShowNoVideo();
    EXPECT_TRUE(Shown("NoVideo"));
    EXPECT_FALSE(Shown("GoldOffers"));
    Frames(1);
    TapMenu("Content/NoVideo/Card/Back");
    EXPECT_FALSE(Shown("NoVideo"));
    EXPECT_TRUE(Shown("GoldOffers"));
    // The no-connection notice goes back the same way, here by the back key.
    menu->ShowNoConnection();
    Frames(1);
    BackKey();
    Frames(1);
    EXPECT_FALSE(Shown("NoConnection"));
    // While a notice is open the back key closes the notice and must not bring up the quit dialog.
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_TRUE(Shown("GoldOffers"));
}

TEST_F(MainMenuTest, TheLanguagePageOpensFromSettingsAndLeadsBackToIt) {
    TapMenu("TabBar/Settings");
    TapMenu("Content/Settings/Card/Rows/Language");
    EXPECT_TRUE(Shown("Language"));
    EXPECT_FALSE(Shown("Settings"));
    // The language page is never the chosen one; curMenu points at its parent, Settings, which is
    // where Back leads.
    EXPECT_EQ(menu->curMenu.Get(), Page("Settings"));
    TapMenu("Content/Language/Card/Back");
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("Language"));
    // Through the quit dialog's No as well.
    menu->Enable_LanguageMenu();
    // The dialog opens over Language, yet No shows Settings: EnableLastMenu follows curMenu, not
    // the page that was visible before.
    menu->OnPress_Quit();
    menu->EnableLastMenu();
    EXPECT_TRUE(Shown("Settings"));
}

TEST_F(MainMenuTest, TotalsAddWhatTheyAreGivenAndShowIt) {
    menu->UpdateTotalCoinsText(0);
    EXPECT_EQ(prefs->totalCoins, 0);
    menu->UpdateTotalCoinsText(250);
    // The argument is a change and not a new total: a first start has 15 cubes, and 15 - 2 gives
    // 13.
    menu->UpdateTotalCubesText(-2);
    EXPECT_EQ(prefs->totalCoins, 250);
    EXPECT_EQ(prefs->totalCubes, 13);
    EXPECT_EQ(menu->coinsText->GetText(), "250");
    EXPECT_EQ(menu->cubesText->GetText(), "13");
    // The update changes only the profile in memory; the store still gives 0 while prefs holds
    // 250.
    EXPECT_EQ(services->preferences->GetInt("TotalCoins", 0), 0) << "not saved";
    // The menu is the live totals screen, ahead of the result screens.
    using Kind = game::TotalsScreen::Kind;
    EXPECT_EQ(game::TotalsScreen::FirstLive({Kind::MainMenu, Kind::LevelComplete, Kind::LevelFail}), menu);
    // Without its text an update adds nothing.
    menu->coinsText = nullptr;
    menu->UpdateTotalCoinsText(50);
    EXPECT_EQ(prefs->totalCoins, 250);
}

// Absurd stored totals stop at the limits of an int instead of overflowing, whether a reward adds,
// a charge takes or a cube package is bought on the offers page.
TEST_F(MainMenuTest, TotalsStopAtTheLimitsOfAnInt) {
    struct Case {
        const char* name;
        int coins, cubes;
        std::function<void()> change;
        int wantCoins, wantCubes;
    };
    // Each change would pass a limit if it were added plainly. INT_MAX - 10 plus 250 would end 240
    // too high and must stop at INT_MAX; INT_MIN - 1 must stay at INT_MIN. In the last row the
    // first offer takes 100 gold, 1000 to 900, and its ten cubes on top of INT_MAX - 3 stop at
    // INT_MAX.
    const Case cases[] = {
        {"gold reward at the top", INT_MAX - 10, 5, [this] { menu->UpdateTotalCoinsText(250); }, INT_MAX, 5},
        {"gold charge at the bottom", INT_MIN + 10, 5, [this] { menu->UpdateTotalCoinsText(-250); }, INT_MIN, 5},
        {"cube charge at the bottom", 0, INT_MIN, [this] { menu->UpdateTotalCubesText(-1); }, 0, INT_MIN},
        {"ten cubes bought at the top", 1000, INT_MAX - 3,
         [this] {
             // The purchase goes through the real button, so its page has to be open before the
             // tap.
             menu->OnPress_Cubes();
             TapMenu("Content/CubesOffers/Panel/Offer1");
         },
         900, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->totalCoins = c.coins;
        prefs->totalCubes = c.cubes;
        menu->UpdateTotalCoinsText(0); // shown as they are stored
        menu->UpdateTotalCubesText(0);
        c.change();
        EXPECT_EQ(prefs->totalCoins, c.wantCoins);
        EXPECT_EQ(prefs->totalCubes, c.wantCubes);
        EXPECT_EQ(menu->coinsText->GetText(), std::to_string(c.wantCoins));
        EXPECT_EQ(menu->cubesText->GetText(), std::to_string(c.wantCubes));
    }
}

TEST_F(MainMenuTest, AFailedRewardedVideoRequestIsLoggedAndTheMenuGoesOn) {
    // No ad set-up has run in these tests, so the request fails as it does before the remote
    // settings arrive.
    using platform::NetworkReachability;
    struct Case {
        const char* label;
        NetworkReachability reachability;
        bool logged;
    };
    for (const Case c : {Case{"offline: nothing asked", NetworkReachability::NotReachable, false},
                         Case{"online: asked and refused", NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        SCOPED_TRACE(c.label);
        LogCapture logs;
        // Replaced before the scene is loaded again, because the request is made while the new
        // menu starts.
        services->reachability = std::make_unique<platform::FixedReachability>(c.reachability);
        ASSERT_TRUE(Load("Menu"));
        Frames(2);
        // The reload builds a new menu, so the fixture's pointer must be taken again before the
        // checks use it.
        menu = Find<game::MainMenuEventListner>();
        EXPECT_EQ(logs.Contains(LogLevel::Info, "Couldn't load AD ID because of xml download delay!"), c.logged);
        EXPECT_TRUE(Shown("LevelSelection"));
        // Expected in both cases: neither being offline nor a refused request keeps the menu from
        // saving as it starts.
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "SAVE!"));
    }
}

TEST_F(MainMenuTest, MoreGamesOpensTheStoreWithAClick) {
    // Unlike the website button on the about page, this one must play exactly one effect.
    const int effects = audio().EffectsPlayed();
    TapMenu("TopBar/MoreGames");
    EXPECT_EQ(world->application().lastOpenedUrl(), box->constants->moreGamesLink);
    EXPECT_EQ(audio().EffectsPlayed(), effects + 1);
}

} // namespace
