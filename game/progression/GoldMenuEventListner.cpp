/*
 * Gives out gold for watching videos, rating the app and a social-network like. The rate and like
 * offers are tested against their time gates each time the menu is enabled, while the first video
 * offer depends on the player's gold and is tested at the first start and after a rating. Rating
 * is rewarded here at once through the open result screen. The like button only starts the
 * request, and DisableLikeButton, bound by name, closes that offer for a week.
 */
#include "game/progression/GoldMenuEventListner.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ExternalLink.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/monetization/FBManager.h"
#include "game/monetization/RewardTable.h"

namespace game {

namespace {
// The gap between the two limits keeps the offer from toggling around a single value: once hidden
// at 300, it stays hidden at 150 and comes back at 100.
constexpr int kHideVideoFrom = 300;
constexpr int kShowVideoUpTo = 100;
constexpr double kWeek = 7;
} // namespace

void GoldMenuEventListner::OnEnable() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_GoldMenu_TxtLanguage(this);
    // A gate may run out while the menu is closed, so both are tested on every enable and not just
    // in Start.
    CheckLikeButton();
    CheckRateButton();
}

void GoldMenuEventListner::Start() {
    FindOwner();
    // False marks the gold page as the one a result screen's no-video notice returns to.
    if (TotalsScreen* owner = Owner(); owner && owner->totalsKind() != TotalsScreen::Kind::MainMenu)
        owner->RememberOfferMenu(false);
    CheckGoldFirstButton();
}

void GoldMenuEventListner::CheckGoldFirstButton() {
    UserPrefs* prefs = Toolbox::Prefs();
    // Without a profile the offer keeps its present state, whereas the time-gated offers are
    // hidden when there is no game manager.
    if (!prefs) return;
    if (prefs->totalCoins >= kHideVideoFrom)
        ShowOffer(0, false);
    else if (prefs->totalCoins <= kShowVideoUpTo)
        ShowOffer(0, true);
}

void GoldMenuEventListner::CheckLikeButton() {
    GameManager* flow = Toolbox::Flow();
    ShowOffer(3, flow && Now() > flow->fbLikeTime);
}

void GoldMenuEventListner::CheckRateButton() {
    GameManager* flow = Toolbox::Flow();
    ShowOffer(2, flow && Now() > flow->rateTime);
}

void GoldMenuEventListner::DisableLikeButton() {
    ShowOffer(3, false);
    // A like on Monday at noon brings the offer back just after noon on the following Monday.
    if (GameManager* flow = Toolbox::Flow()) flow->fbLikeTime = Now().AddDays(kWeek);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->SaveFbLikeTime();
}

void GoldMenuEventListner::DisableRateButton() {
    ShowOffer(2, false);
    if (GameManager* flow = Toolbox::Flow()) flow->rateTime = Now().AddDays(kWeek);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->SaveRateTime();
}

void GoldMenuEventListner::RateReward() {
    hasRated = true;
    // Paid to whichever result screen is live, not only the one this menu sits in.
    if (TotalsScreen* screen = RewardTable::OpenResultScreen()) screen->UpdateTotalCoinsText(kRateReward);
    DisableRateButton();
    // The reward can lift the gold past the hiding limit: 50 plus 300 makes 350, so the first
    // video offer goes as well.
    CheckGoldFirstButton();
}

void GoldMenuEventListner::OnPress_BuyButton(int i) {
    switch (i) {
    // Video numbers are shared with the cubes menu, which uses 0, so gold button i asks for video
    // i + 1.
    case 0: OfferVideo(1); return;
    case 1: OfferVideo(2); return;
    case 2:
        // Rating needs no connection test: the store opens by itself.
        if (const Constants* settings = Toolbox::Settings()) ExternalLink::Open(settings->RateAndroidUrl);
        RateReward();
        break;
    case 3:
        if (!Online()) {
            ConnectionFailure();
            return;
        }
        if (FBManager* social = Toolbox::Facebook()) social->Like();
        break;
    default: break;
    }
    // The rating case arrives here after its reward and its new time gate, so both are in place
    // before the profile is saved.
    SaveProfile();
}

void GoldMenuEventListner::Bind(engine::TypeBuilder<GoldMenuEventListner>& type) {
    type.Field("hasRated", &GoldMenuEventListner::hasRated)
        .Field("hasLiked", &GoldMenuEventListner::hasLiked)
        .Field("offersTxt", &GoldMenuEventListner::offersTxt)
        .Field("buttonsTxt", &GoldMenuEventListner::buttonsTxt)
        .Field("videosWatched", &GoldMenuEventListner::videosWatched)
        .Method("OnPress_BuyButton", &GoldMenuEventListner::OnPress_BuyButton)
        .Method("CheckGoldFirstButton", &GoldMenuEventListner::CheckGoldFirstButton)
        .Method("DisableLikeButton", &GoldMenuEventListner::DisableLikeButton)
        .Method("DisableRateButton", &GoldMenuEventListner::DisableRateButton);
}

} // namespace game
