/*
 * Works the settings page through taps and checks the effect in the page's texts, the preferences,
 * the opened links and the next level's light. OpenSettings has to come first in a test, because
 * it fills the settings pointer that Value and the direct checks read. The quality the menu starts
 * from is written to the store by PrefillMore, so a fixture for another starting quality just
 * changes storedQuality. Taps go through the menu's object paths, while the language test also
 * calls SetTxtsLanguage directly.
 */
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Light.h"
#include "engine/ui/Canvas.h"
#include "game/menus/MenuTest.h"
#include "game/menus/SettingsMenuEventListner.h"
#include "game/play/run/GameplayScript.h"
#include "platform/javabridge/DesktopJavaBridge.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class SettingsMenuTest : public menutest::MenuTest {
protected:
    // The value must be in the store before the page reads it, so storedQuality has to be set by
    // the time this hook runs. Setting it in a test body would be too late.
    void PrefillMore() override { services->preferences->SetInt("GraphicQuality", storedQuality); }
    void OpenSettings() {
        TapMenu("TabBar/Settings");
        settings = Page("Settings")->GetComponent<game::SettingsMenuEventListner>();
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_NE(settings, nullptr);
    }
    std::string Value() const { return settings->graphicsQuality_ValueTxt->GetText(); }
    std::string Shaped(const std::string& s) const { return services->arabicShaper->Shape(s); }

    int storedQuality = 3;
    game::SettingsMenuEventListner* settings = nullptr;
};

TEST_F(SettingsMenuTest, QualityCyclesFromUltraToLowAndRoundAgainSavedAtEveryPress) {
    OpenSettings();
    EXPECT_EQ(settings->currentQuality, 3);
    EXPECT_EQ(Value(), "Ultra");
    const char* names[] = {"Low", "Medium", "High", "Ultra"};
    for (int press = 0; press < 5; ++press) {
        // Starting from 3, the five presses give 0, 1, 2, 3 and 0 again, so both the wrap from
        // Ultra to Low and a full round are covered.
        const int expected = press % 4;
        SCOPED_TRACE(expected);
        const int clicks = audio().EffectsPlayed();
        TapMenu("Content/Settings/Card/Rows/Quality/Value");
        EXPECT_EQ(settings->currentQuality, expected);
        EXPECT_EQ(Value(), names[expected]);
        EXPECT_EQ(prefs->graphicQuality, expected);
        // The store is read directly, besides the prefs object, to show that the press itself
        // saved the value. The default of -1 tells an absent key from quality 0.
        EXPECT_EQ(services->preferences->GetInt("GraphicQuality", -1), expected);
        EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    }
}

TEST_F(SettingsMenuTest, TheChosenQualityShapesTheShadowsOfTheNextLevel) {
    OpenSettings();
    TapMenu("Content/Settings/Card/Rows/Quality/Value"); // 3 -> 0
    TapMenu("Content/Settings/Card/Rows/Quality/Value"); // 0 -> 1
    ASSERT_TRUE(Load("play_run"));
    Frames(2);
    auto* run = Find<game::GameplayScript>();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->dirLight);
    // Two presses from 3 end at 1, Medium, which is expected to give hard shadows at medium
    // resolution on the run's light.
    EXPECT_EQ(run->dirLight->shadows, engine::LightShadows::Hard);
    EXPECT_EQ(run->dirLight->shadowResolution, engine::ShadowQuality::Medium);
}

class SettingsLowQualityTest : public SettingsMenuTest {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // value is there in time for the prefill.
    SettingsLowQualityTest() { storedQuality = 0; }
};

TEST_F(SettingsLowQualityTest, TheStoredQualityIsShownFromTheFirstLook) {
    OpenSettings();
    EXPECT_EQ(settings->currentQuality, 0);
    EXPECT_EQ(Value(), "Low");
    TapMenu("Content/Settings/Card/Rows/Quality/Value");
    EXPECT_EQ(Value(), "Medium");
}

TEST_F(SettingsMenuTest, InArabicTheQualityNameIsShapedAndTheLabelsFollowTheLanguage) {
    OpenSettings();
    struct Case {
        int language;
        std::string label, value;
    };
    // The French label changes while the quality name stays "Ultra"; in Arabic both go through the
    // shaper. Language 7 has no texts of its own, so both labels must keep what they held.
    const Case cases[] = {{0, "Graphics :", "Ultra"},
                          {1, "Qualité :", "Ultra"},
                          {4, Shaped("الجودة"), Shaped("فائق")},
                          {7, "as placed", "as placed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The placeholder is put back for each case, so a label that SetTxtsLanguage leaves alone
        // shows up as "as placed" and not as the text of the case before.
        settings->graphicsQualityTxt->SetText("as placed");
        settings->graphicsQuality_ValueTxt->SetText("as placed");
        prefs->language = c.language;
        settings->SetTxtsLanguage();
        EXPECT_EQ(settings->graphicsQualityTxt->GetText(), c.label);
        EXPECT_EQ(Value(), c.value);
    }
    // The loop ended on language 7, so Arabic is set again. No press has happened yet, so the tap
    // moves quality 3 to 0 and the Arabic word for Low is expected.
    prefs->language = 4;
    settings->SetTxtsLanguage();
    TapMenu("Content/Settings/Card/Rows/Quality/Value");
    EXPECT_EQ(Value(), Shaped("منخفض"));
    // Without this, a shaper that returned its input unchanged would satisfy the check above.
    EXPECT_NE(Value(), "منخفض") << "shaped, not as stored";
}

TEST_F(SettingsMenuTest, PrivacyAndFacebookOpenTheirLinks) {
    OpenSettings();
    TapMenu("Content/Settings/Card/Rows/PrivacyPolicy");
    EXPECT_EQ(world->application().lastOpenedUrl(), box->constants->privacyPolicy);

    auto* bridge = static_cast<platform::DesktopJavaBridge*>(services->javaBridge.get());
    struct Case {
        const char* label;
        std::vector<std::string> packages;
        const char* failing;
        bool app;
    };
    // The app link needs both the Facebook package in the list and a bridge that can deliver the
    // list. In the last case the package is installed but the call fails, so the normal link is
    // used and the error is logged.
    const Case cases[] = {{"app installed", {"com.example", "com.facebook.katana"}, "", true},
                          {"not installed", {"com.example"}, "", false},
                          {"nothing installed", {}, "", false},
                          {"bridge fails", {"com.facebook.katana"}, "getInstalledPackages", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bridge->SetPackages(c.packages);
        bridge->ClearFailures();
        // An empty string means no failure is set up; ClearFailures above has already dropped the
        // one from an earlier case.
        if (*c.failing) bridge->FailStep(c.failing);
        LogCapture logs;
        TapMenu("Content/Settings/Card/Rows/Facebook");
        EXPECT_EQ(world->application().lastOpenedUrl(),
                  c.app ? box->constants->AndroidFbLike : box->constants->NormalFbLike);
        EXPECT_EQ(logs.Contains(LogLevel::Info, "Some Error occured!"), *c.failing != '\0');
    }
}

TEST_F(SettingsMenuTest, TheAboutUsButtonShowsTheAboutUsPage) {
    OpenSettings();
    TapMenu("Content/Settings/Card/Rows/More/AboutUs");
    EXPECT_TRUE(Shown("AboutUs"));
    EXPECT_FALSE(Shown("Settings"));
    // The marker is expected at the Home tab, although the page was reached from the Settings tab.
    EXPECT_EQ(menu->pivotCircle->target.Get(), InMenu("TabBar/Home"));
}

TEST_F(SettingsMenuTest, TheOptionsPopupOpensOverTheDimmedMenuAndItsSceneryUntilItCloses) {
    OpenSettings();
    TapMenu("Content/Settings/Card/Rows/More/Options");
    ASSERT_EQ(CountRoots("Options"), 1);
    // Behind its dim layer, like every other popup: the menu and its scenery stay in sight.
    EXPECT_TRUE(Root("Graphics")->activeSelf());
    EXPECT_TRUE(menu->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(Shown("Settings"));
    // Game time stands still while the popup is open, and closing it must bring the scale back to
    // 1, as the last check of this test confirms.
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
    // The back key is the popup's: it closes it and does not open the quit dialog.
    Frames(1);
    BackKey();
    Frames(1);
    EXPECT_EQ(CountRoots("Options"), 0);
    EXPECT_TRUE(Root("Graphics")->activeSelf());
    EXPECT_TRUE(menu->GetComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

} // namespace
