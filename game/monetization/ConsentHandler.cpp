/*
 * Shows the advertising-consent page and records the player's choice. Enabling the page fills its
 * texts through the LanguageHandler, two buttons open the policy and terms links from the
 * settings, and the two answer buttons meet in Answer, which stores the value and returns to the
 * menu's home view.
 */
#include "game/monetization/ConsentHandler.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ExternalLink.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"

namespace game {

void ConsentHandler::OnEnable() {
    // Asked at each enabling and not once, so the page can take up a language changed while it was
    // hidden.
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_consentMenu_TxtLanguage(this);
}

void ConsentHandler::OnPress_PrivacyLink() {
    if (const Constants* settings = Toolbox::Settings()) ExternalLink::Open(settings->privacyPolicy);
}

void ConsentHandler::OnPress_TermsOfServiceLink() {
    if (const Constants* settings = Toolbox::Settings()) ExternalLink::Open(settings->termsOfServices);
}

void ConsentHandler::OnPress_PersonalizedAds() { Answer(kPersonalized); }
void ConsentHandler::OnPress_NonPersonalizedAds() { Answer(kNonPersonalized); }

// The two steps are independent: without a profile the menu still goes home, and without a main
// menu above this object the answer is still kept. AdsManager::BuildRequest reads the stored value
// at the next ad request.
void ConsentHandler::Answer(int consent) {
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->gdprConsent = consent;
    if (TotalsScreen* menu = TotalsScreen::InParents(gameObject(), TotalsScreen::Kind::MainMenu)) menu->ShowHome();
}

void ConsentHandler::Bind(engine::TypeBuilder<ConsentHandler>& type) {
    type.Field("Test1", &ConsentHandler::Test1)
        .Field("Test2", &ConsentHandler::Test2)
        .Field("Test3", &ConsentHandler::Test3)
        .Field("Test4", &ConsentHandler::Test4)
        .Field("Test5", &ConsentHandler::Test5)
        .Field("PrivacyTxt", &ConsentHandler::PrivacyTxt)
        .Field("TosTxt", &ConsentHandler::TosTxt)
        .Field("PersonalizedTxt", &ConsentHandler::PersonalizedTxt)
        .Field("NonPersonalizedTxt", &ConsentHandler::NonPersonalizedTxt)
        .Method("OnPress_PrivacyLink", &ConsentHandler::OnPress_PrivacyLink)
        .Method("OnPress_TermsOfServiceLink", &ConsentHandler::OnPress_TermsOfServiceLink)
        .Method("OnPress_PersonalizedAds", &ConsentHandler::OnPress_PersonalizedAds)
        .Method("OnPress_NonPersonalizedAds", &ConsentHandler::OnPress_NonPersonalizedAds);
}

} // namespace game
