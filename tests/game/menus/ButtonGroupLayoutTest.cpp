/*
 * Checks that the captions of neighbouring buttons are drawn at one size, on the menu's pages and
 * in its popups. Each test puts the screen in one state of orientation, language and page or
 * popup, then calls ExpectOneSizePerSet. That takes a snapshot of what is drawn, lets Groups sort
 * the captions into sets and compares the sizes within each set. The number of sets is added up
 * and checked at the end, so a run that finds hardly any buttons fails instead of passing
 * unnoticed.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "game/ScreenLayout.h"
#include "game/flow/PopupCatalogue.h"
#include "game/menus/MenuTest.h"
#include "game/progression/PracticeMenu.h"

namespace {

using gametest::ScreenLayout;
using Popup = game::PopupCatalogue::Popup;

// Buttons side by side read as one set: their captions are drawn at one size, whatever the length
// of each word in each language.
class ButtonGroupLayoutTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        regular = engine::Font::OpenDefault();
        bold = engine::Font::OpenDefault(true);
        // Only the regular face is required. The bold one may be null and is passed on as a null
        // pointer.
        if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    static bool IsButton(const engine::GameObject& g) { return g.GetComponent<engine::Button>() != nullptr; }

    // Captions of sibling buttons, by the parent of the set, the size of its members and the
    // caption's path below its member ("Label", "Buy/Label"): a set is a parent's children of one
    // size, one or two levels above the button.
    using Key = std::pair<const engine::GameObject*, std::string>;
    // Files a caption under up to two keys, one per level climbed. For a caption "Label" in button
    // "Buy" in "Offer0" in "Panel", the first key is Offer0 with Buy's size and "Label", the
    // second Panel with Offer0's size and "Buy/Label". The second key is what brings together the
    // "Buy" buttons of separate rows.
    static std::map<Key, std::vector<const engine::Text*>> Groups(const ScreenLayout& layout) {
        std::map<Key, std::vector<const engine::Text*>> groups;
        for (const ScreenLayout::Drawn& d : layout.drawn()) {
            if (!d.text) continue;
            const engine::GameObject* button = d.object;
            // The caption may be on the button's own object or on a direct child of it. Text
            // nested deeper, or outside a button, is left out.
            if (!IsButton(*button)) {
                const engine::Transform* parent = button->transform().parent();
                if (!parent || !IsButton(parent->gameObject())) continue;
                button = &parent->gameObject();
            }
            std::string below = button == d.object ? "" : d.object->name();
            const engine::GameObject* member = button;
            for (int up = 0; up < 2 && member->transform().parent(); ++up) {
                const engine::GameObject* set = &member->transform().parent()->gameObject();
                // The size is that of the member at this level, not of the caption. Rounding to
                // whole pixels keeps near-equal members in one set: widths of 119.6 and 120.3 both
                // become 120.
                const engine::UiBox box = ScreenLayout::OnScreen(*member);
                groups[{set, std::to_string(std::lround(box.width)) + "x" + std::to_string(std::lround(box.height)) +
                                 " " + below}]
                    .push_back(d.text);
                // Both variables move up together, so the path always starts just below the new
                // member.
                below = member->name() + (below.empty() ? "" : "/" + below);
                member = set;
            }
        }
        return groups;
    }

    // Expects each set of captions on screen now to share one drawn size; returns the sets checked.
    int ExpectOneSizePerSet(const std::string& where) {
        const ScreenLayout layout(*world);
        const std::map<const engine::Text*, float> sizes = layout.DrawnSizes(*regular, bold.get());
        int sets = 0;
        for (const auto& [key, texts] : Groups(layout)) {
            // A lone caption has nothing to be compared with and is not counted.
            if (texts.size() < 2) continue;
            ++sets;
            for (const engine::Text* text : texts) {
                // Each caption is held against the first of its set, not against its neighbour, so
                // small differences cannot add up along a row.
                EXPECT_NEAR(sizes.at(text), sizes.at(texts.front()), 0.5f)
                    << where << ": " << ScreenLayout::PathOf(text->gameObject()) << " \"" << text->text << "\" and "
                    << ScreenLayout::PathOf(texts.front()->gameObject()) << " \"" << texts.front()->text << "\"";
            }
        }
        return sets;
    }

    std::unique_ptr<engine::Font> regular;
    std::unique_ptr<engine::Font> bold;
};

TEST_F(ButtonGroupLayoutTest, SiblingButtonsOfEveryPageShareOneCaptionSize) {
    const std::vector<std::string> pages = {"LevelSelection", "Characters",   "Settings",   "Language",
                                            "AboutUs",        "CubesOffers",  "GoldOffers", "Consent",
                                            "NoVideo",        "NoConnection", "Quit"};
    auto* practice = Find<game::PracticeMenu>();
    ASSERT_NE(practice, nullptr);
    prefs->item1Unlocked = {1, 1, 1, 0, 0}; // "Equipped" beside two "Equip"
    int sets = 0;
    for (const bool portrait : {true, false}) {
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        for (int language = 0; language < 5; ++language) {
            prefs->language = language;
            menu->UpdateAllMenuTexts_Language();
            for (const std::string& page : pages) {
                // Only the page being measured stays active; otherwise the captions of other pages
                // would join the snapshot.
                for (const std::string& other : pages) Page(other)->SetActive(other == page);
                Frames(2);
                // The practice panel opens over the level selection, so both are measured
                // together. It gets a frame of its own before the snapshot.
                if (page == "LevelSelection") practice->Press_Practice();
                Frames(1);
                sets += ExpectOneSizePerSet(std::string(portrait ? "portrait " : "landscape ") + page + ", language " +
                                            std::to_string(language));
                // Runs after each page, whether or not the panel was opened, so that the next page
                // starts without it.
                practice->Press_Close();
            }
        }
    }
    // There are 2 * 5 * 11 = 110 states, so this asks for roughly one set per state.
    EXPECT_GT(sets, 100);
}

TEST_F(ButtonGroupLayoutTest, SiblingButtonsOfEveryPopupShareOneCaptionSize) {
    int sets = 0;
    ForEachPopupFormAndLanguage(
        {Popup::PauseMenu, Popup::LowCoins, Popup::Sure, Popup::CharacterSelection, Popup::Options, Popup::LevelLocked,
         Popup::LevelComplete, Popup::LevelFail, Popup::TryAgain, Popup::Calibration, Popup::SaveFailed},
        2, [&](engine::GameObject&, const std::string& where, bool, int) { sets += ExpectOneSizePerSet(where); });
    EXPECT_GT(sets, 50);
}

} // namespace
