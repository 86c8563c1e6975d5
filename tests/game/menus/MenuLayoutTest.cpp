#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Font.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ButtonBindings.h"
#include "game/TextOverflow.h"
#include "game/flow/PopupCatalogue.h"
#include "game/menus/MenuTest.h"
#include "game/progression/PracticeMenu.h"
#include "game/progression/ScrollRectSnap.h"

namespace {

// The menu's templates as the player sees them: every button reaches its operation, and every
// text of every page fits its box in each language, upright and sideways.
class MenuLayoutTest : public menutest::MenuTest {
protected:
    // The main menu, the two pages after it, and the options, character-selection and calibration
    // popups in both forms.
    std::vector<engine::GameObject*> Screens() {
        std::vector<engine::GameObject*> screens{&menu->gameObject()};
        for (const char* path :
             {"Prefabs/Menues/Pages/VehicleSelection", "Prefabs/Menues/Pages/EnvironmentSelection",
              "Prefabs/Menues/Options-Portrait", "Prefabs/Menues/Options-Landscape",
              "Prefabs/Menues/CharacterSelection-Portrait", "Prefabs/Menues/CharacterSelection-Landscape",
              "Prefabs/Menues/Calibration-Portrait", "Prefabs/Menues/Calibration-Landscape"})
            screens.push_back(world->Instantiate(world->resources().LoadTemplate(path)));
        return screens;
    }
    // A strip of buttons reaches past the screen by design: only its centred button must be on it.
    static bool ScrollsOnToTheScreen(const engine::Text& text) {
        auto* strip = text.gameObject().GetComponentInParent<game::ScrollRectSnap>();
        if (!strip) return false;
        for (size_t i = 0; i < strip->bttn.size(); ++i)
            for (const engine::Transform* t = &text.transform(); t; t = t->parent())
                if (strip->bttn[i] && t == &strip->bttn[i]->transform())
                    return static_cast<int>(i) != strip->minButtonNum;
        return false;
    }
};

TEST_F(MenuLayoutTest, EveryButtonOfEveryMenuScreenReachesItsOperation) {
    int bindings = 0;
    for (engine::GameObject* screen : Screens()) {
        SCOPED_TRACE(screen->name());
        bindings += gametest::ExpectButtonsReachTheirOperations(*screen);
    }
    EXPECT_GT(bindings, 40);
}

TEST_F(MenuLayoutTest, EveryTextFitsItsBoxInEveryLanguageUprightAndSideways) {
    std::unique_ptr<engine::Font> regular = engine::Font::OpenDefault();
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    // "Practice" is the level selection with its practice panel open.
    const std::vector<std::string> pages = {"LevelSelection", "Practice", "Characters",   "Settings",
                                            "Language",       "AboutUs",  "CubesOffers",  "GoldOffers",
                                            "Consent",        "NoVideo",  "NoConnection", "Quit"};
    game::PracticeMenu* practice = Find<game::PracticeMenu>();
    ASSERT_NE(practice, nullptr);
    const std::vector<engine::GameObject*> screens = Screens();
    int checked = 0;
    for (const bool portrait : {true, false}) {
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        for (int language = 0; language < 5; ++language) {
            prefs->language = language;
            menu->UpdateAllMenuTexts_Language();
            for (const std::string& page : pages) {
                for (const std::string& other : pages)
                    if (other != "Practice")
                        Page(other)->SetActive(other == page || (other == "LevelSelection" && page == "Practice"));
                practice->panel->SetActive(page == "Practice");
                Frames(1); // the sideways layout applies after the frame's updates
                for (engine::GameObject* screen : screens) {
                    if (!screen->activeInHierarchy()) continue;
                    // A popup of the other form is not shown in this one.
                    if ((screen->name() == "Options" || screen->name() == "CharacterSelection" ||
                         screen->name() == "Calibration") &&
                        (screen->GetComponent<engine::Canvas>()->referenceResolution.x > 1000) == portrait)
                        continue;
                    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
                        if (text->text.empty()) continue;
                        std::string overflow =
                            gametest::TextOverflow(text->bold && bold ? *bold : *regular, *text, world->application());
                        const std::string offScreen = " off the screen";
                        if (overflow.ends_with(offScreen) && ScrollsOnToTheScreen(*text))
                            overflow.resize(overflow.size() - offScreen.size());
                        EXPECT_EQ(overflow, "")
                            << (portrait ? "portrait, " : "landscape, ") << "language " << language << ", " << page
                            << ": " << text->gameObject().name() << " \"" << text->text << "\"";
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 300);
}

// The popups over the menu and the levels, each made in the language it is opened in.
TEST_F(MenuLayoutTest, EveryPopupTextFitsItsBoxInEveryLanguageUprightAndSideways) {
    using Popup = game::PopupCatalogue::Popup;
    std::unique_ptr<engine::Font> regular = engine::Font::OpenDefault();
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    int checked = 0;
    ForEachPopupFormAndLanguage(
        {Popup::PauseMenu, Popup::LowCoins, Popup::Sure, Popup::LevelLocked, Popup::Loading, Popup::SaveFailed}, 1,
        [&](engine::GameObject& screen, const std::string& where, bool, int) {
            checked += gametest::ExpectEveryTextFits(screen, *regular, bold.get(), world->application(), where);
        });
    EXPECT_GE(checked, 150);
}

} // namespace
