#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "game/TextOverflow.h"
#include "game/flow/PopupCatalogue.h"
#include "game/localization/LanguageHandler.h"
#include "game/progression/ResultTest.h"
#include "game/progression/TryAgainEventListner.h"

namespace {

using Popup = game::PopupCatalogue::Popup;

// The result screens as the player sees them, in both forms and the five languages.
class ResultLayoutTest : public resulttest::ResultTest {
protected:
    // Every object of the screen shown at once, panels and sub-panels over each other: each text
    // is checked in its own box.
    static void ShowAll(engine::GameObject& object) {
        object.SetActive(true);
        for (engine::Transform* child : object.transform().children()) ShowAll(child->gameObject());
    }
};

TEST_F(ResultLayoutTest, EveryTextFitsItsBoxInEveryLanguageUprightAndSideways) {
    std::unique_ptr<engine::Font> regular = engine::Font::OpenDefault();
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The widest totals a player reaches.
    prefs->totalCoins = 99999;
    prefs->totalCubes = 999;
    prefs->currentLevel = 8;
    int checked = 0;
    ForEachPopupFormAndLanguage({Popup::LevelComplete, Popup::LevelFail, Popup::TryAgain}, 2,
                                [&](engine::GameObject& screen, const std::string& where, bool, int) {
                                    ShowAll(screen);
                                    Frames(2); // the sideways placements apply after the frame's updates
                                    checked += gametest::ExpectEveryTextFits(screen, *regular, bold.get(),
                                                                             world->application(), where);
                                });
    EXPECT_GT(checked, 400);
}

// The titles and the gold caption in each language; the result titles are kept as written in
// their table and shaped by the screens, so Arabic shows joined like every other Arabic text.
TEST_F(ResultLayoutTest, TheTitlesInEveryLanguage) {
    struct Case {
        int language;
        std::string complete, gold, fail, tryAgain;
    };
    const auto shaped = [](const std::string& s) { return game::LanguageHandler::ShapeArabic(s); };
    const std::vector<Case> cases = {
        {0, "SUCCESS", "Gold", "FAILED", "TRY AGAIN"},
        {1, "SUCCÈS", "Or", "ÉCHOUÉ", "RÉESSAYER"},
        {2, "SUCCES", "Goud", "MISLUKT", "OPNIEUW"},
        {3, "ÉXITO", "Oro", "HA FALLADO", "REINTENTAR"},
        {4, shaped("لقد فزت"), shaped("ذهب"), shaped("لقد خسرت"), shaped("حاول مرة أخرى")},
        {7, "SUCCESS", "Gold", "FAILED", "TRY AGAIN"}, // not a language: the template's own texts
    };
    ASSERT_NE(cases[4].complete, "لقد فزت") << "the shaper joins the letters";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        prefs->language = c.language;
        for (const bool portrait : {true, false}) {
            game::PopupCatalogue::Open(*world, Popup::LevelComplete, portrait);
            game::PopupCatalogue::Open(*world, Popup::LevelFail, portrait);
            game::PopupCatalogue::Open(*world, Popup::TryAgain, portrait);
            Frames(1);
            auto* complete = Find<game::LevelCompleteEventListner>();
            auto* fail = Find<game::LevelFailEventListner>();
            auto* again = Find<game::TryAgainEventListner>();
            ASSERT_TRUE(complete && fail && again);
            EXPECT_EQ(TextOf(complete->title), c.complete);
            EXPECT_EQ(TextOf(complete->goldTitle), c.gold);
            EXPECT_EQ(TextOf(fail->title), c.fail);
            EXPECT_EQ(TextOf(again->title), c.tryAgain);
            for (const char* name : {"LevelComplete", "LevelFail", "TryAgain"}) world->Destroy(Root(name));
            Frames(1);
        }
    }
}

// The fail screen's buttons say what they do, in words of the player's language: the revive
// (free and by video) in the button, restart, home and share under theirs.
TEST_F(ResultLayoutTest, TheFailScreensButtonsSayWhatTheyDoInEveryLanguage) {
    const std::vector<std::vector<std::string>> words = {{"REVIVE", "RESTART", "HOME", "SHARE"},
                                                         {"REVIVRE", "RECOMMENCER", "ACCUEIL", "PARTAGER"},
                                                         {"HERLEVEN", "OPNIEUW", "MENU", "DELEN"},
                                                         {"REVIVIR", "REINICIAR", "INICIO", "COMPARTIR"},
                                                         {"إحياء", "إعادة", "الرئيسية", "مشاركة"}};
    ForEachPopupFormAndLanguage(
        {Popup::LevelFail}, 1, [&](engine::GameObject& screen, const std::string& where, bool, int language) {
            // Each text by its object and parent name, hidden panels included.
            std::map<std::string, std::string> shown;
            for (const engine::Text* text : screen.GetComponentsInChildren<engine::Text>(true)) {
                const engine::GameObject& o = text->gameObject();
                const engine::Transform* parent = o.transform().parent();
                if (parent) shown[parent->gameObject().name() + "/" + o.name()] = text->GetText();
            }
            std::vector<std::string> want = words[static_cast<size_t>(language)];
            if (language == 4)
                for (std::string& w : want) w = game::LanguageHandler::ShapeArabic(w);
            EXPECT_EQ(shown["Free/Word"], want[0]) << where;
            EXPECT_EQ(shown["Video/Word"], want[0]) << where;
            EXPECT_EQ(shown["Restart/Caption"], want[1]) << where;
            EXPECT_EQ(shown["Home/Caption"], want[2]) << where;
            EXPECT_EQ(shown["Share/Caption"], want[3]) << where;
        });
}

} // namespace
