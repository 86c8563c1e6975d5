/*
 * Checks the getters of the language handler against the profile's language. The tests write
 * `prefs->language` directly and then call a getter, which reads the profile anew and updates
 * `currentLanguage` on the way. Two kinds of empty result are kept apart: no value for an unknown
 * language, and an empty string for an unknown quality.
 */
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"

namespace {

class LanguageHandlerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("flow_registry"));
        texts = game::Toolbox::Instance()->languageHandler.Get();
        prefs = game::Toolbox::Instance()->userPrefs.Get();
        ASSERT_NE(texts, nullptr);
        ASSERT_NE(prefs, nullptr);
    }
    std::string Shaped(const std::string& s) const { return services->arabicShaper->Shape(s); }

    game::LanguageHandler* texts = nullptr;
    game::UserPrefs* prefs = nullptr;
};

TEST_F(LanguageHandlerTest, GettersFollowTheProfileLanguage) {
    struct Case {
        int language;
        // Optional because an unknown language gives no value at all. The loading text has no such
        // state and is then an empty string.
        std::optional<std::string> equipped, equip, quality0, quality3;
        std::string loading;
    };
    // In the Arabic row the button texts are expected shaped but the quality and loading texts
    // exactly as written, since those cells are kept unshaped. 7 and -1 lie on either side of the
    // valid range 0 to 4.
    const Case cases[] = {
        {0, "Equipped", "Equip", "Low", "Ultra", "Loading..."},
        {1, "Équipé", "Équiper", "Faible", "Ultra", "Chargement..."},
        {2, "Uitgerust", "Uitrusten", "Laag", "Ultra", "Bezig met laden..."},
        {3, "Equipado", "Equipar", "Bajo", "Ultra", "Cargando..."},
        {4, Shaped("مجهز"), Shaped("تجهيز"), "منخفض", "فائق", "...جار التحميل"},
        {7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
        {-1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        prefs->language = c.language;
        EXPECT_EQ(texts->CharacterMenu_GetButtonTxt(0), c.equipped);
        EXPECT_EQ(texts->CharacterMenu_GetButtonTxt(3), c.equip);
        EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(0), c.quality0);
        EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(3), c.quality3);
        EXPECT_EQ(texts->LoadingMenu_GetLoadingTxt(), c.loading);
        // Checked after the getters because they are what brings this field up to date; no frame
        // runs inside the loop.
        EXPECT_EQ(texts->currentLanguage, c.language);
    }
}

// The language is valid here and only the index is wrong, so the result is an empty string and not
// a missing value.
TEST_F(LanguageHandlerTest, QualityOutsideTheFourIsEmpty) {
    EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(4), std::string());
    EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(-1), std::string());
}

TEST_F(LanguageHandlerTest, LanguageIsReadBeforeTheFirstFrameAndCanBeSetWithoutSaving) {
    prefs->language = 3;
    Frames(1);
    EXPECT_EQ(texts->currentLanguage, 3);
    texts->UpdateCurrentLanguage(1);
    EXPECT_EQ(prefs->language, 1);
    EXPECT_EQ(texts->currentLanguage, 1);
    // The profile has changed but no key was written, so a language set this way is not stored by
    // the call.
    EXPECT_FALSE(services->preferences->HasKey("Language"));
}

} // namespace
