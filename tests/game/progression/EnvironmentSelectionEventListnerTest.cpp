/*
 * Drives the menu's environment page through its buttons and checks the lock on the second
 * environment, its purchase, the start of a level in the chosen environment and the way back. The
 * fixture steps the page list forward to the page and keeps a pointer to it. The tests then
 * compare three places: the live profile in `prefs`, the values stored in `services->preferences`,
 * and what the page shows.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/play/run/EnvironmentLook.h"
#include "game/progression/EnvironmentSelectionEventListner.h"
#include "game/progression/SelectionTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class EnvironmentSelectionTest : public selecttest::SelectionTest {
protected:
    // Ends in a slash so that a button's name can be appended directly, as in
    // "Environment2/Unlock" or "Back".
    static constexpr const char* kCard = "Menu/EnvironmentSelection/Card/";

    // The environment page, the page list's last page, with `gold` to spend.
    void OpenPage(int gold) {
        // Set before the menu opens, so the total the page first shows is already this amount.
        prefs->totalCoins = gold;
        OpenMenu();
        // Two steps lead from page 0 past the vehicles (page 1) to the environments (page 2).
        pages->ForwardButton();
        pages->ForwardButton();
        Frames(1);
        page = Find<game::EnvironmentSelectionEventListner>();
        ASSERT_NE(page, nullptr);
    }
    bool Env2Open() const { return page->env2Button->GetComponent<engine::Button>()->enabled(); }
    bool UnlockShown() const { return page->env2UnlockButton->activeSelf(); }
    std::string Gold() const { return page->totalCoinsText->GetText(); }

    // Null until `OpenPage` runs, and looked up again on each call, so it follows the page opened
    // last.
    game::EnvironmentSelectionEventListner* page = nullptr;
};

TEST_F(EnvironmentSelectionTest, TheSecondEnvironmentIsLockedUntilOwned) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        Restart();
        // Index 1 is the second environment; its stored key counts from one, "Environment_2".
        prefs->environmentsUnlocked[1] = owned ? 1 : 0;
        OpenPage(420);
        EXPECT_EQ(Gold(), "420");
        EXPECT_EQ(page->env2CostText->GetText(), std::to_string(page->env2Cost));
        EXPECT_EQ(UnlockShown(), !owned);
        EXPECT_EQ(Env2Open(), owned);
    }
}

TEST_F(EnvironmentSelectionTest, BuyingNeedsTheGoldAndAYes) {
    struct Case {
        const char* label;
        int more;           // gold beyond the price
        const char* answer; // "" when the low-gold notice opens instead of the question
        bool bought;
    };
    // The cases sit on both sides of the price: one below it, exactly on it with each answer, and
    // 75 above it.
    for (const Case& c : {Case{"one gold short", -1, "", false}, Case{"exactly, then No", 0, "No", false},
                          Case{"exactly, then Yes", 0, "Yes", true}, Case{"more, then Yes", 75, "Yes", true}}) {
        SCOPED_TRACE(c.label);
        Restart();
        OpenPage(0);
        // The price is read from the open page, so the gold can only be set now; the cases hold
        // whatever the price is.
        const int gold = page->env2Cost + c.more;
        prefs->totalCoins = gold;
        Tap(std::string(kCard) + "Environment2/Unlock");
        EXPECT_EQ(page->envClicked, 1);
        const bool asked = *c.answer != '\0';
        EXPECT_EQ(CountRoots("LowCoins"), asked ? 0 : 1);
        EXPECT_EQ(CountRoots("Sure"), asked ? 1 : 0);
        EXPECT_EQ(prefs->totalCoins, gold) << "nothing is paid before the answer";
        if (asked) {
            // Capturing starts after the question has opened, so a "SAVE!" found here comes from
            // the answer.
            LogCapture logs;
            Tap(std::string("Sure/Panel/") + c.answer);
            Frames(1);
            EXPECT_EQ(logs.Contains(LogLevel::Info, "SAVE!"), c.bought);
        }
        // A purchase takes price + more down to more: 75 gold over the price leaves 75, the exact
        // price leaves 0.
        EXPECT_EQ(prefs->totalCoins, c.bought ? c.more : gold);
        EXPECT_EQ(prefs->environmentsUnlocked[1], c.bought ? 1 : 0);
        EXPECT_EQ(UnlockShown(), !c.bought);
        EXPECT_EQ(Env2Open(), c.bought);
        if (c.bought) {
            EXPECT_EQ(Gold(), std::to_string(c.more)) << "the shown total is lowered";
            EXPECT_EQ(services->preferences->GetInt("Environment_2", 0), 1);
            // The default is -1 because a stored total of 0 is a valid result here; a missing key
            // must not pass for it.
            EXPECT_EQ(services->preferences->GetInt("TotalCoins", -1), c.more);
        }
    }
}

TEST_F(EnvironmentSelectionTest, ChoosingAnEnvironmentSavesAndGoesToTheLevelInIt) {
    for (const int chosen : {0, 1}) {
        const std::string environment = "Environment" + std::to_string(chosen + 1);
        SCOPED_TRACE(environment);
        Restart();
        prefs->environmentsUnlocked[1] = 1;
        OpenPage(30);
        // Starts on the other environment (0 for 1, 1 for 0), so the check passes only if the
        // press changes it.
        game::EnvironmentLook::chosenEnvironment = 1 - chosen;
        LogCapture logs;
        Tap(std::string(kCard) + environment);
        EXPECT_EQ(game::EnvironmentLook::chosenEnvironment, chosen) << "the levels to come are played in it";
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at last menu. Loading GameScene!"));
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "SAVE!"));
        EXPECT_EQ(services->preferences->GetInt("TotalCoins", -1), 30);
        // Loading takes a varying number of frames; the limit of 300 turns a load that never ends
        // into a failure below.
        for (int i = 0; i < 300 && world->sceneManager().activeSceneName() != "flow_level"; ++i) Frames(1);
        EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_level");
    }
}

TEST_F(EnvironmentSelectionTest, BackAndTheBackKeyReturnToTheVehiclesButNotUnderAPopup) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "Back");
        Restart();
        OpenPage(0);
        if (key)
            BackKey();
        else
            Tap(std::string(kCard) + "Back");
        Frames(1);
        EXPECT_EQ(pages->currentMenuNum, 1);
        EXPECT_EQ(pages->clone->name(), "VehicleSelection");
    }
    // While the low-gold notice is open over the page, the back key leaves the page alone.
    OpenPage(0);
    // With no gold this opens the low-gold notice, the popup that must keep the back key from the
    // page.
    page->UnlockEnv2();
    Frames(1);
    BackKey();
    Frames(1);
    EXPECT_EQ(pages->currentMenuNum, 2);
    // Away from the page list it only logs.
    page->transform().SetParent(nullptr);
    LogCapture logs;
    page->Press_BackButton();
    page->Press_Environment_One();
    // One error from each of the two calls above.
    EXPECT_EQ(logs.Count(LogLevel::Error, "Main menu has no parent to call its function!"), 2);
}

} // namespace
