/*
 * Opens popups over the main menu and checks their layering and placement against the list of
 * boxes the screen layout says are drawn. ForEachPopup drives both tests: it takes the listed
 * popups and then the practice panel through two orientations and five languages, and hands each
 * shown object to the test's lambda with a label for failures. The lambdas build a new
 * ScreenLayout on each call, because boxes and draw order belong to one popup, form and language.
 * Both tests also count what they looked at, so a walk that ends early cannot pass unnoticed.
 */
#include <string>
#include <vector>

#include "game/ScreenLayout.h"
#include "game/flow/PopupCatalogue.h"
#include "game/menus/MenuTest.h"
#include "game/progression/PracticeMenu.h"

namespace {

using gametest::ScreenLayout;
using Popup = game::PopupCatalogue::Popup;

// The popups over the main menu as the player sees them, upright and sideways in the five
// languages: one dim over the whole screen, bars included, and nothing half over the bars.
class PopupLayoutTest : public menutest::MenuTest {
protected:
    static constexpr std::initializer_list<Popup> kOverTheMenu = {
        Popup::LowCoins,    Popup::Sure,    Popup::CharacterSelection, Popup::Options,
        Popup::LevelLocked, Popup::Loading, Popup::Calibration,        Popup::SaveFailed};

    // Runs check on each popup over the menu and on the practice panel, in both forms and every
    // language.
    void ForEachPopup(const std::function<void(engine::GameObject& popup, const std::string& where)>& check) {
        ForEachPopupFormAndLanguage(
            kOverTheMenu, 2,
            [&](engine::GameObject& popup, const std::string& where, bool, int) { check(popup, where); });
        // The practice panel is not in the list above; it is opened and closed through its own
        // menu, so it gets its own walk over forms and languages.
        auto* practice = Find<game::PracticeMenu>();
        ASSERT_NE(practice, nullptr);
        for (const bool portrait : {true, false}) {
            world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
            for (int language = 0; language < 5; ++language) {
                prefs->language = language;
                menu->UpdateAllMenuTexts_Language();
                practice->Press_Practice();
                Frames(2);
                ASSERT_TRUE(practice->panel && practice->panel->activeInHierarchy());
                check(*practice->panel, std::string(portrait ? "portrait" : "landscape") +
                                            " practice panel, language " + std::to_string(language));
                practice->Press_Close();
                Frames(1);
            }
        }
    }
    std::vector<engine::GameObject*> Bars() const { return {InMenu("TopBar"), InMenu("TabBar")}; }
    engine::UiBox Screen() const {
        return {0, 0, static_cast<float>(world->application().screenWidth()),
                static_cast<float>(world->application().screenHeight())};
    }
};

TEST_F(PopupLayoutTest, EveryPopupDimsTheWholeScreenOverTheBars) {
    int checked = 0;
    ForEachPopup([&](engine::GameObject& popup, const std::string& where) {
        const ScreenLayout layout(*world);
        // First and Last give positions in the drawn list, where a higher position lies on top. A
        // negative one fails here, before it is used as an index.
        const int first = layout.First(popup);
        ASSERT_GE(first, 0) << where;
        const ScreenLayout::Drawn& dim = layout.drawn()[static_cast<size_t>(first)];
        EXPECT_TRUE(ScreenLayout::Covers(dim.box, Screen()))
            << where << ": the first layer " << ScreenLayout::PathOf(*dim.object) << " is "
            << ScreenLayout::Describe(dim.box);
        EXPECT_GE(dim.alpha, 0.5f) << where;
        for (engine::GameObject* bar : Bars()) {
            ASSERT_NE(bar, nullptr);
            EXPECT_GT(first, layout.Last(*bar)) << where << ": " << bar->name() << " is drawn over the dim";
        }
        ++checked;
    });
    // Two forms, five languages and nine popups (eight listed plus the practice panel) make 90. An
    // ASSERT in the lambda leaves just the lambda, before the count goes up, so it shows here too.
    EXPECT_EQ(checked, 2 * 5 * 9);
}

TEST_F(PopupLayoutTest, NoPopupHalfCoversTheTopOrTheTabBar) {
    int checked = 0;
    ForEachPopup([&](engine::GameObject& popup, const std::string& where) {
        const ScreenLayout layout(*world);
        for (engine::GameObject* bar : Bars()) {
            if (!bar->activeInHierarchy()) continue;
            const engine::UiBox barBox = ScreenLayout::OnScreen(*bar);
            for (const ScreenLayout::Drawn& d : layout.drawn()) {
                if (!ScreenLayout::Under(*d.object, popup)) continue;
                ++checked;
                // An overlap of up to 1 is let pass, so a box that merely touches a bar's edge is
                // not held to covering it.
                if (ScreenLayout::Overlap(d.box, barBox) > 1.0f) {
                    EXPECT_TRUE(ScreenLayout::Covers(d.box, barBox))
                        << where << ": " << ScreenLayout::PathOf(*d.object) << " " << ScreenLayout::Describe(d.box)
                        << " is half over " << bar->name() << " " << ScreenLayout::Describe(barBox);
                }
            }
        }
    });
    // This counts pairs of box and bar, not popups: 90 popups with two bars give 180 passes, so
    // passing 1000 needs more than five boxes a pass on average.
    EXPECT_GT(checked, 1000);
}

} // namespace
