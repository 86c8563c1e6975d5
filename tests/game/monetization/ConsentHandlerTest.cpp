/*
 * Tests the consent page of the main menu by tapping its buttons in a loaded scene, then reading
 * the outcome from the profile, the preference store, the ad requests and the opened links. A test
 * that needs a changed profile value, such as the language, sets it before the page is shown.
 */
#include "engine/ui/Text.h"
#include "game/monetization/ConsentHandler.h"
#include "game/monetization/MonetizationTest.h"

namespace {

class ConsentHandlerTest : public montest::MonetizationTest {
protected:
    // Hides the cubes page first, because OpenHost without a page name leaves the menu on its
    // cubes offers.
    void OpenConsent() {
        OpenHost("Menu");
        SetPageActive("Menu", "Cubes", false);
        SetPageActive("Menu", "Consent", true);
    }
};

TEST_F(ConsentHandlerTest, EitherAnswerIsKeptUnsavedAndReturnsHome) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        Restart();
        OpenConsent();
        Tap(answer == 1 ? "Menu/Consent/Panel/Yes" : "Menu/Consent/Panel/No");
        EXPECT_EQ(prefs->gdprConsent, answer);
        EXPECT_EQ(Probe("Menu")->homes, 1);
        EXPECT_FALSE(services->preferences->HasKey("GDPRConsent")) << "the menu's next save writes it";
        prefs->Save();
        EXPECT_EQ(services->preferences->GetInt("GDPRConsent", 0), answer);
    }
}

TEST_F(ConsentHandlerTest, NonPersonalizedAnswerMarksTheNextRequests) {
    OpenConsent();
    EXPECT_EQ(world->Find("Menu/Consent/Panel/No/Label")->GetComponent<engine::Text>()->text, "No, Thanks");
    Tap("Menu/Consent/Panel/No");
    // AdsReady requests a rewarded ad itself, so the answer has to be given before it for that
    // first request to carry the npa extra.
    game::AdsManager* ads = AdsReady();
    ads->Request_Admob_IAD();
    EXPECT_EQ(adMob().Interstitials().back()->Requests().at(0).Extras().at("npa"), "1");
    EXPECT_EQ(adMob().Rewarded().Requests().at(0).Extras().at("npa"), "1");
}

TEST_F(ConsentHandlerTest, LinksOpenThePolicyPages) {
    OpenConsent();
    Tap("Menu/Consent/Panel/PrivacyLink");
    Tap("Menu/Consent/Panel/TermsLink");
    EXPECT_EQ(links().Opened(),
              (std::vector<std::string>{box->constants->privacyPolicy, box->constants->termsOfServices}));
}

TEST_F(ConsentHandlerTest, TextsFollowTheLanguage) {
    struct Case {
        int language;
        std::string test2;
        std::string yes;
    };
    // The empty yes of language 4 is never compared: that case checks below that the shown text
    // differs from the unshaped string.
    for (const Case& c : {Case{1, "lu notre", "Oui, D'accord"}, Case{4, "", ""}, Case{7, "read our", "Yes, i Agree"}}) {
        SCOPED_TRACE(c.language);
        Restart();
        prefs->language = c.language;
        OpenConsent();
        auto* consent = world->Find("Menu/Consent")->GetComponent<game::ConsentHandler>();
        EXPECT_EQ(consent->Test2->text, c.test2);
        if (c.language == 4)
            EXPECT_NE(consent->PersonalizedTxt->text, "نعم بالتأكيد") << "Arabic is shaped for display";
        else
            EXPECT_EQ(consent->PersonalizedTxt->text, c.yes);
    }
}

} // namespace
