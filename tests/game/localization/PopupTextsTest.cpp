#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/PopupCatalogue.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"

namespace {

using Popup = game::PopupCatalogue::Popup;

// The pause, level-locked, not-enough-gold and are-you-sure popups speak the player's language.
class PopupTextsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("flow_registry"));
        Frames(1);
        prefs = game::Toolbox::Prefs();
        ASSERT_NE(prefs, nullptr);
    }
    // The words at `path` in the popup made in this language and form.
    std::string Shown(Popup popup, bool portrait, int language, const std::string& path) {
        prefs->language = language;
        engine::GameObject* screen = game::PopupCatalogue::Open(*world, popup, portrait);
        if (!screen) return "<no popup>";
        Frames(1);
        engine::Transform* t = screen->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        const std::string shown = text ? text->GetText() : "<no text at " + path + ">";
        world->Destroy(screen);
        Frames(1);
        return shown;
    }
    game::UserPrefs* prefs = nullptr;
};

TEST_F(PopupTextsTest, EachPopupShowsItsWordsInThePlayersLanguage) {
    struct Case {
        Popup popup;
        int language;
        std::string path, text;
    };
    const std::vector<Case> cases = {
        {Popup::PauseMenu, 1, "Panel/Title", "PAUSE"},
        {Popup::PauseMenu, 3, "Panel/Restart/Label", "REINICIAR"},
        {Popup::LevelLocked, 2, "Panel/Title", "VERGRENDELD"},
        {Popup::LevelLocked, 4, "Panel/Close/Label", game::LanguageHandler::ShapeArabic("حسنا")},
        {Popup::LowCoins, 3, "Panel/Message", "Recoge oro en los niveles o consigue más en la tienda."},
        {Popup::Sure, 1, "Panel/Title", "ÊTES-VOUS SÛR ?"},
        {Popup::Sure, 2, "Panel/No/Label", "NEE"},
        {Popup::Sure, 0, "Panel/Yes/Label", "YES"},
        {Popup::Sure, 7, "Panel/Message", "Spend your gold on this?"}, // not a language: the template's words
    };
    ASSERT_NE(game::LanguageHandler::ShapeArabic("حسنا"), "حسنا") << "the shaper joins the letters";
    for (const Case& c : cases)
        for (const bool portrait : {true, false}) {
            SCOPED_TRACE(game::PopupCatalogue::TemplatePath(c.popup, portrait) + ", language " +
                         std::to_string(c.language));
            EXPECT_EQ(Shown(c.popup, portrait, c.language, c.path), c.text);
        }
}

} // namespace
