/*
 * Creates popups and pages from their templates in a given language and compares one text of each
 * with the expected words. Shown() does the whole round for a case: it sets the profile's
 * language, instantiates the template, lets a frame run, reads the text and destroys the screen
 * again. The language must be set first, because the check covers the words a screen has after its
 * first frame.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"

namespace {

// The pause, level-locked, not-enough-gold and are-you-sure popups, the no-video and
// no-connection notices and the offer and consent titles speak the player's language.
class PopupTextsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("flow_registry"));
        // One frame lets the loaded registry start before the profile is fetched and screens are
        // made.
        Frames(1);
        prefs = game::Toolbox::Prefs();
        ASSERT_NE(prefs, nullptr);
    }
    // The words at `path` in the template made in this language.
    std::string Shown(const std::string& templatePath, int language, const std::string& path) {
        prefs->language = language;
        engine::TemplatePtr made = world->resources().LoadTemplate(templatePath);
        engine::GameObject* screen = made ? world->Instantiate(made) : nullptr;
        // A missing template, and below a missing text, is returned as a marker string. The
        // comparison then fails with a readable message instead of a null access.
        if (!screen) return "<no template>";
        Frames(1);
        engine::Transform* t = screen->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        // Copied into a string of its own, since the text component goes away with the screen.
        const std::string shown = text ? text->GetText() : "<no text at " + path + ">";
        world->Destroy(screen);
        // Lets the destruction finish, so that the next case does not start with the old screen
        // still around.
        Frames(1);
        return shown;
    }
    game::UserPrefs* prefs = nullptr;
};

TEST_F(PopupTextsTest, EachPopupShowsItsWordsInThePlayersLanguage) {
    struct Case {
        std::string screen; // a popup's name, or a page under Pages/
        int language;
        std::string path, text;
    };
    // The column numbers are 0 English, 1 French, 2 Dutch, 3 Spanish and 4 Arabic. Only some
    // languages are tried for each screen, so a new screen needs rows of its own.
    const std::vector<Case> cases = {
        {"NoVideo", 1, "Card/Message", "Aucune vidéo n'est disponible pour le moment. Veuillez réessayer plus tard."},
        {"NoConnection", 3, "Card/Message", "No hay conexión a Internet. Comprueba tu red e inténtalo de nuevo."},
        {"NoConnection", 4, "Card/Message",
         game::LanguageHandler::ShapeArabic("لا يوجد اتصال بالإنترنت. تحقق من شبكتك وحاول مرة أخرى.")},
        {"GoldOffers", 2, "Panel/Title", "GOUD"},
        {"CubesOffers", 4, "Panel/Title", game::LanguageHandler::ShapeArabic("مكعبات")},
        {"Consent", 3, "Panel/Title", "ANUNCIOS"},
        {"PauseMenu", 1, "Panel/Title", "PAUSE"},
        {"PauseMenu", 3, "Panel/Restart/Label", "REINICIAR"},
        {"LevelLocked", 2, "Panel/Title", "VERGRENDELD"},
        {"LevelLocked", 4, "Panel/Close/Label", game::LanguageHandler::ShapeArabic("حسنا")},
        {"LowCoins", 3, "Panel/Message", "Recoge oro en los niveles o consigue más en la tienda."},
        {"Sure", 1, "Panel/Title", "ÊTES-VOUS SÛR ?"},
        {"Sure", 2, "Panel/No/Label", "NEE"},
        {"Sure", 0, "Panel/Yes/Label", "YES"},
        {"Sure", 7, "Panel/Message", "Spend your gold on this?"}, // not a language: the template's words
    };
    // The Arabic rows compute their expected words with the same shaper. If it returned its input
    // unchanged, those rows could not tell shaped from unshaped text, so that is ruled out first.
    ASSERT_NE(game::LanguageHandler::ShapeArabic("حسنا"), "حسنا") << "the shaper joins the letters";
    for (const Case& c : cases)
        for (const char* form : {"-Portrait", "-Landscape"}) {
            // These four have a template for each orientation: "Sure" becomes Sure-Portrait and
            // Sure-Landscape. The others are single templates under Pages/, so for them both
            // passes load the same path.
            const bool popup =
                c.screen == "PauseMenu" || c.screen == "LevelLocked" || c.screen == "LowCoins" || c.screen == "Sure";
            const std::string path = "Prefabs/Menues/" + (popup ? c.screen + form : "Pages/" + c.screen);
            SCOPED_TRACE(path + ", language " + std::to_string(c.language));
            EXPECT_EQ(Shown(path, c.language, c.path), c.text);
        }
}

} // namespace
