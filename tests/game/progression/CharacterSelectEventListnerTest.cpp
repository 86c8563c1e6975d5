/*
 * Plays the character shop through the main menu and its popup form, then compares what the screen
 * shows with the profile and the stored preferences. A test opens the page or the popup first,
 * then presses buttons by scene path or by a direct call. Characters go by index, and the same
 * index reaches captions, price tags, prices and unlock flags. Where a case needs a fresh profile
 * it calls Restart and looks the page up again. The last test follows an equipped character
 * through level selection into a loaded level.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/progression/CharacterSelectEventListner.h"
#include "game/progression/SelectionTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The position is the character number used in curCharacter and item1Unlocked, and the text is the
// object's name in scene paths. Reordering the list would break Entry and the comparison with the
// level's characters.
const std::vector<std::string> kCharacters = {"Classic", "Ball", "Comet", "Robot", "Wheel"};

class CharacterSelectTest : public selecttest::SelectionTest {
protected:
    // The characters page of the main menu, shown.
    void OpenPage() {
        OpenMenu();
        Tap("Menu/MainMenu/TabBar/Characters");
        page = Find<game::CharacterSelectEventListner>();
        ASSERT_NE(page, nullptr);
    }
    std::string Entry(int i) const { return "Menu/MainMenu/Content/Characters/Card/Characters/" + kCharacters[i]; }
    std::string Caption(int i) const { return page->buttonsTxt[static_cast<size_t>(i)]->GetText(); }
    // Reads the tag's own switch, not whether its parents are shown, so the answer still holds
    // after a refused purchase has put the gold offers in place of the page.
    bool TagShown(int i) const { return page->costsObj[static_cast<size_t>(i)]->activeSelf(); }
    int Price(int i) const { return page->charactersCost[static_cast<size_t>(i)]; }
    std::string MenuGold() const { return menu->coinsText->GetText(); }

    // Set by OpenPage or by a popup lookup. Caption, TagShown and Price dereference it, so one of
    // those must come first.
    game::CharacterSelectEventListner* page = nullptr;
};

TEST_F(CharacterSelectTest, AFreshProfileHasTheFirstCharacterEquippedAndPricesOnTheOthers) {
    OpenPage();
    EXPECT_EQ(Caption(0), "Equipped");
    EXPECT_FALSE(TagShown(0));
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(TagShown(i));
        EXPECT_EQ(Caption(i), "") << "a character not owned keeps the template's caption";
    }
    // A character costs a few levels' gold awards (100 + 50 per level index), dearer one by one.
    for (int i = 2; i < 5; ++i) EXPECT_GT(Price(i), Price(i - 1));
    // With that award the first three levels give 100 + 150 + 200 = 450 gold, so the cheapest
    // priced character takes at least a fourth.
    EXPECT_GE(Price(1), 500);
}

TEST_F(CharacterSelectTest, BuyingWithEnoughGoldEquipsAtOnceAndWithTooLittleOpensTheGoldOffers) {
    struct Case {
        int character;
        int more; // gold beyond the price
        bool bought;
    };
    // Zero to spare is the exact price and must succeed, leaving 0; minus one is the nearest
    // refusal. Character 4 with 150 to spare shows that only the price is taken.
    for (const Case& c : {Case{2, 0, true}, Case{4, 150, true}, Case{1, -1, false}, Case{3, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.character) + " with " + std::to_string(c.more) + " to spare");
        Restart();
        OpenPage();
        const int gold = Price(c.character) + c.more;
        // The gold is set after the menu has opened, so its counter still reads 0. A refusal
        // leaves that 0 standing, while a purchase rewrites the counter to what is left, such as
        // 150.
        prefs->totalCoins = gold;
        LogCapture logs;
        Tap(Entry(c.character) + "/Button");
        EXPECT_EQ(prefs->totalCoins, c.bought ? c.more : gold);
        EXPECT_EQ(MenuGold(), c.bought ? std::to_string(c.more) : "0") << "the gold counter is charged";
        EXPECT_EQ(prefs->item1Unlocked[static_cast<size_t>(c.character)], c.bought ? 1 : 0);
        EXPECT_EQ(prefs->curCharacter, c.bought ? c.character : 0);
        EXPECT_EQ(TagShown(c.character), !c.bought);
        EXPECT_EQ(Caption(c.character), c.bought ? "Equipped" : "");
        EXPECT_EQ(Caption(0), c.bought ? "Equip" : "Equipped");
        EXPECT_EQ(PageShown("GoldOffers"), !c.bought);
        EXPECT_EQ(PageShown("Characters"), c.bought);
        EXPECT_EQ(logs.Count(LogLevel::Info, "SAVE!"), 1) << "saved in every case";
        EXPECT_EQ(services->preferences->GetInt("TotalCoins", -1), prefs->totalCoins);
        // Stored keys count from one: character 2 is kept under Item1_3.
        EXPECT_EQ(services->preferences->GetInt("Item1_" + std::to_string(c.character + 1), -1), c.bought ? 1 : 0);
        EXPECT_EQ(services->preferences->GetInt("CurrentCharacter", -1), prefs->curCharacter);
    }
}

TEST_F(CharacterSelectTest, OwnedCharactersAreEquippedFreeAndTheEquippedOneOnlySaves) {
    prefs->item1Unlocked = {1, 0, 1, 1, 0};
    prefs->curCharacter = 2;
    prefs->totalCoins = 40;
    OpenPage();
    EXPECT_EQ(Caption(0), "Equip");
    EXPECT_EQ(Caption(2), "Equipped");
    EXPECT_EQ(Caption(3), "Equip");
    struct Step {
        int press;
        int equipped;
    };
    // The first step presses the character already equipped and the fourth repeats the third, so
    // both cover a press that changes nothing yet must save once. The 40 gold stays because owned
    // characters cost nothing.
    for (const Step s : {Step{2, 2}, Step{3, 3}, Step{0, 0}, Step{0, 0}, Step{2, 2}}) {
        SCOPED_TRACE(s.press);
        LogCapture logs;
        Tap(Entry(s.press) + "/Button");
        EXPECT_EQ(prefs->curCharacter, s.equipped);
        for (int i : {0, 2, 3}) EXPECT_EQ(Caption(i), i == s.equipped ? "Equipped" : "Equip") << i;
        EXPECT_EQ(prefs->totalCoins, 40);
        EXPECT_EQ(logs.Count(LogLevel::Info, "SAVE!"), 1);
    }
}

// The equipped character's button is told apart at a glance, on the page and in the popup.
TEST_F(CharacterSelectTest, TheEquippedCharactersButtonHasAColourOfItsOwn) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "popup" : "page");
        Restart();
        prefs->item1Unlocked = {1, 0, 1, 1, 0};
        prefs->curCharacter = 2;
        if (popup) {
            OpenMenu();
            flow->Instantiate_SelectCharacterMenu();
            Frames(1);
            // Over the menu there are two of these components, the menu's page and the popup. Only
            // the popup is a root object, so having no parent tells them apart.
            for (auto* p : world->FindObjectsOfType<game::CharacterSelectEventListner>())
                if (!p->transform().parent()) page = p;
        } else {
            OpenPage();
        }
        auto colour = [&](int i) {
            const engine::Transform* button = page->buttonsTxt[static_cast<size_t>(i)]->transform().parent();
            return button->gameObject().GetComponent<engine::UiImage>()->color;
        };
        for (const int equipped : {2, 3, 0}) {
            SCOPED_TRACE(equipped);
            page->OnPress_BuyButton(equipped);
            Frames(1);
            for (int i : {0, 2, 3}) {
                if (i == equipped) continue;
                EXPECT_FALSE(colour(i) == colour(equipped)) << i;
                // The reference is an owned character that is not equipped: 0 normally, 2 when 0
                // itself is equipped. With 3 equipped, 0 and 2 must both match 0.
                EXPECT_TRUE(colour(i) == colour(equipped == 0 ? 2 : 0)) << "every other owned one looks alike";
            }
        }
    }
}

TEST_F(CharacterSelectTest, CaptionsFollowTheLanguage) {
    prefs->item1Unlocked = {1, 1, 0, 0, 0};
    prefs->curCharacter = 1;
    OpenPage();
    prefs->language = 4;
    menu->UpdateAllMenuTexts_Language(); // as the language page does after a choice
    // The expected text goes through the shaper too, since the label holds shaped text rather than
    // the raw string.
    EXPECT_EQ(Caption(1), services->arabicShaper->Shape("مجهز"));
    EXPECT_EQ(Caption(0), services->arabicShaper->Shape("تجهيز"));
    prefs->language = 1;
    Tap("Menu/MainMenu/TabBar/Home");
    Tap("Menu/MainMenu/TabBar/Characters");
    EXPECT_EQ(Caption(1), "Équipé");
    EXPECT_EQ(Caption(0), "Équiper");
    // Outside the five languages the captions stay as they are.
    prefs->language = 9;
    menu->UpdateAllMenuTexts_Language();
    EXPECT_EQ(Caption(1), "Équipé");
}

// The popup form: gold through the open result screen (or the profile alone), the low-gold
// notice when short, and Close or the back key to leave.
TEST_F(CharacterSelectTest, ThePopupSellsOnItsOwnAndCloses) {
    struct Case {
        const char* label;
        bool overMenu;
        int gold;
        bool bought;
    };
    // 800 is enough and 799 is not, which puts the price of character 1 at 800. Over the menu 900
    // leaves 100, and alone 800 leaves 0.
    for (const Case& c : {Case{"over the menu", true, 900, true}, Case{"alone", false, 800, true},
                          Case{"alone, short", false, 799, false}}) {
        SCOPED_TRACE(c.label);
        Restart();
        if (c.overMenu) OpenMenu();
        prefs->totalCoins = c.gold;
        flow->Instantiate_SelectCharacterMenu();
        Frames(1);
        // Cleared so that a popup that was not found fails the assertion below, instead of leaving
        // the page of the previous case in use.
        page = nullptr;
        for (auto* p : world->FindObjectsOfType<game::CharacterSelectEventListner>())
            if (!p->transform().parent()) page = p;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->coinsText->GetText(), std::to_string(c.gold));
        page->OnPress_BuyButton(1);
        Frames(1);
        const int left = c.bought ? c.gold - Price(1) : c.gold;
        EXPECT_EQ(prefs->totalCoins, left);
        EXPECT_EQ(page->coinsText->GetText(), std::to_string(left));
        if (c.overMenu) {
            EXPECT_EQ(MenuGold(), std::to_string(left));
        }
        EXPECT_EQ(prefs->curCharacter, c.bought ? 1 : 0);
        EXPECT_EQ(CountRoots("LowCoins"), c.bought ? 0 : 1);
        if (!c.bought) {
            BackKey(); // the notice is on top: the popup stays
            Frames(1);
            EXPECT_EQ(CountRoots("CharacterSelection"), 1);
            Tap("LowCoins/Panel/Close");
            Frames(1);
        }
        // Taken after the notice is closed, so the difference below counts just the sound of
        // leaving the popup. A bought case leaves by Close and a refused one by the back key,
        // which covers both ways out.
        const int clicks = audio().EffectsPlayed();
        if (c.bought)
            Tap("CharacterSelection/Panel/Close");
        else
            BackKey();
        Frames(1);
        EXPECT_EQ(CountRoots("CharacterSelection"), 0);
        EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    }
}

TEST_F(CharacterSelectTest, OnlyThePopupClosesItself) {
    OpenPage();
    LogCapture logs;
    page->Press_CloseButton();
    BackKey();
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "CharacterSelectEventListner: only the popup closes itself"));
    EXPECT_TRUE(PageShown("Quit")) << "the back key is the main menu's";
    engine::Transform* characters = menu->transform().Find("Content/Characters");
    ASSERT_NE(characters, nullptr);
    EXPECT_FALSE(characters->gameObject().isDestroyQueued());
}

// The first generated level of the build, reached from the menu as a player reaches it.
class EquippedCharacterTest : public CharacterSelectTest {
protected:
    void SetUp() override {
        CharacterSelectTest::SetUp();
        world->resources().AddAssetRoot(std::string(TRELLUNE_BINARY_DIR) + "/assets");
        flow->gameScenes = {"Level1"};
    }
};

TEST_F(EquippedCharacterTest, TheEquippedCharacterRunsTheNextLevel) {
    // There is no Restart between rounds: the second opens the menu again after the level has
    // loaded, with character 3 bought and equipped, and goes back to character 0, which a fresh
    // profile owns.
    for (const int character : {3, 0}) {
        SCOPED_TRACE(kCharacters[character]);
        OpenPage();
        prefs->totalCoins = Price(character);
        Tap(Entry(character) + "/Button");
        ASSERT_EQ(prefs->curCharacter, character);
        Tap("Menu/MainMenu/TabBar/Home");
        Frames(70);
        Tap(LevelPath(0));
        Tap("Menu/VehicleSelection/Card/Forward");
        Tap("Menu/EnvironmentSelection/Card/Environment1");
        // Loading can span many frames, so the scene name is polled; the limit of 600 turns a load
        // that never ends into a failed assertion rather than a hang.
        for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != "Level1"; ++i) Frames(1);
        ASSERT_EQ(world->sceneManager().activeSceneName(), "Level1");
        Frames(2);
        auto* movement = Find<game::PlayerMovement>();
        ASSERT_NE(movement, nullptr);
        // The level holds the page's five characters in the page's order, and shows the equipped one.
        ASSERT_EQ(movement->characters.size(), kCharacters.size());
        for (size_t i = 0; i < kCharacters.size(); ++i) {
            EXPECT_EQ(movement->characters[i]->name(), kCharacters[i]);
            EXPECT_EQ(movement->characters[i]->activeSelf(), static_cast<int>(i) == character) << i;
        }
    }
}

} // namespace
