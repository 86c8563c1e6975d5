/*
 * Opens the language page by tapping through the menus and checks what a choice of language does:
 * the button's tint, the click sound, the saved preference and the texts of other pages. One
 * fixture serves both groups of tests. `stored` is written to the preferences while the game is
 * being set up, so a test that needs a stored language must set it before SetUp() runs. The
 * parameterised tests look at the press the page makes by itself when it starts, the last test at
 * presses by the player.
 */
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "game/localization/LanguageEventListner.h"
#include "game/menus/AboutUsController.h"
#include "game/menus/MenuTest.h"
#include "game/menus/SettingsMenuEventListner.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class LanguagePageTest : public menutest::MenuTest {
protected:
    void PrefillMore() override {
        // Without a value nothing is written, so the game starts as if no language had been saved.
        if (stored) services->preferences->SetInt("Language", *stored);
    }
    // Settings, then its language button, as the player goes; the page starts in the next frame.
    void OpenLanguagePage() {
        TapMenu("TabBar/Settings");
        TapMenu("Content/Settings/Card/Rows/Language");
        // Fetched only after both taps, since the page component is looked up on the opened page.
        page = Page("Language")->GetComponent<game::LanguageEventListner>();
        ASSERT_NE(page, nullptr);
    }
    engine::Color Tint(const std::string& button) const {
        return Page("Language")
            ->transform()
            .Find("Card/Rows/" + button)
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->GetColor();
    }
    std::string Shaped(const std::string& s) const { return services->arabicShaper->Shape(s); }

    std::optional<int> stored;
    game::LanguageEventListner* page = nullptr;
};

struct StartCase {
    int stored;
    const char* tinted; // "" for none
    // A button the start does not tint, used to read the untinted colour. For language 0 English
    // itself gets tinted, so that case reads French.
    const char* normalFrom;
};

class LanguagePageStartTest : public LanguagePageTest, public ::testing::WithParamInterface<StartCase> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the value is in place when
    // PrefillMore() asks for it.
    LanguagePageStartTest() { stored = GetParam().stored; }
};

TEST_P(LanguagePageStartTest, OpeningThePagePressesTheStoredLanguage) {
    const StartCase& c = GetParam();
    // Read before the page starts, while no button has been tinted yet.
    const engine::Color placed = Tint(c.normalFrom);
    TapMenu("TabBar/Settings");
    // Counted after the tap on the tab, so that tap's own sound is not part of the difference
    // below.
    const int clicks = audio().EffectsPlayed();
    LogCapture logs;
    TapMenu("Content/Settings/Card/Rows/Language"); // the page starts in this frame
    page = Page("Language")->GetComponent<game::LanguageEventListner>();
    EXPECT_EQ(page->currentLanguage, c.stored);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, std::to_string(c.stored)));
    const bool known = *c.tinted != '\0';
    // With language 1 the count rises by 2, for the tapped button and the page's own press. With
    // 9, which matches no button, it rises by 1.
    EXPECT_EQ(audio().EffectsPlayed(), clicks + 1 + (known ? 1 : 0)) << "the button, then the start's press";
    EXPECT_EQ(logs.Contains(LogLevel::Info, "SAVE!"), known) << "saved only for a known language";
    EXPECT_EQ(page->normalColor, placed);
    // Goes through all five buttons, so a second tinted one would be noticed. An empty `tinted`
    // equals no name, and then each button must keep the placed colour.
    for (const char* button : {"English", "French", "Dutch", "Spanish", "Arabic"}) {
        const bool chosen = std::string(button) == c.tinted;
        EXPECT_EQ(Tint(button), chosen ? page->pressedColor : placed) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, LanguagePageStartTest,
                         ::testing::Values(StartCase{1, "French", "English"}, StartCase{0, "English", "French"},
                                           StartCase{4, "Arabic", "English"}, StartCase{9, "", "English"}),
                         [](const auto& info) { return "Language" + std::to_string(info.param.stored); });

TEST_F(LanguagePageTest, PressingALanguageSavesItAtOnceAndTheScreensChangeToIt) {
    OpenLanguagePage();
    auto* settings = Page("Settings")->GetComponent<game::SettingsMenuEventListner>();
    auto* about = Page("AboutUs")->GetComponent<game::AboutUsController>();
    const int clicks = audio().EffectsPlayed();
    TapMenu("Content/Language/Card/Rows/Arabic");
    EXPECT_EQ(prefs->language, 4);
    // Asks the preference store itself, not the profile object, because only the stored value
    // outlasts the game. The fallback of -1 cannot be mistaken for a language.
    EXPECT_EQ(services->preferences->GetInt("Language", -1), 4) << "kept even if the game closes now";
    EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    EXPECT_EQ(Tint("Arabic"), page->pressedColor);
    EXPECT_EQ(Tint("English"), page->normalColor);
    EXPECT_EQ(settings->languageTxt->GetText(), Shaped("اللغة"));
    EXPECT_EQ(settings->graphicsQuality_ValueTxt->GetText(), Shaped("منخفض")) << "the stored quality, Low";
    EXPECT_EQ(about->test1->GetText(), Shaped("نحن نعمل في مجال صناعة الالعاب")) << "hidden pages change too";

    // Going back to English shows that the earlier choice is undone: Arabic loses its tint and the
    // texts return to plain, unshaped words.
    TapMenu("Content/Language/Card/Rows/English");
    EXPECT_EQ(services->preferences->GetInt("Language", -1), 0);
    EXPECT_EQ(settings->languageTxt->GetText(), "Language");
    EXPECT_EQ(Tint("Arabic"), page->normalColor);
    EXPECT_EQ(Tint("English"), page->pressedColor);
}

} // namespace
