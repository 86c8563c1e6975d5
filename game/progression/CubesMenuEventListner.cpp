/*
 * Sells and hands out cubes from a four-button offer list. When the menu first starts it looks up
 * the totals screen that holds it. A package purchase then goes through that screen, which takes
 * the gold and adds the cubes, or opens the gold offers when the player is short. The share offer
 * is gated by a time kept in the game manager, and the video offer by the player's cube count.
 */
#include "game/progression/CubesMenuEventListner.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/monetization/FBManager.h"

namespace game {

void CubesMenuEventListner::OnEnable() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_CubesMenu_TxtLanguage(this);
}

void CubesMenuEventListner::Start() {
    FindOwner();
    // A result screen uses this flag to choose which offers page its no-video notice returns to;
    // true means the cubes page.
    if (TotalsScreen* owner = Owner(); owner && owner->totalsKind() != TotalsScreen::Kind::MainMenu)
        owner->RememberOfferMenu(true);
    CheckCubesFirstButton();
    CheckShareButton();
}

void CubesMenuEventListner::CheckCubesFirstButton() {
    UserPrefs* prefs = Toolbox::Prefs();
    // 29 cubes still show the video offer and 30 hide it; without a profile it is hidden too.
    ShowOffer(0, prefs && prefs->totalCubes < kVideoOfferLimit);
}

void CubesMenuEventListner::CheckShareButton() {
    GameManager* flow = Toolbox::Flow();
    ShowOffer(3, flow && Now() > flow->fbShareTime);
}

void CubesMenuEventListner::DisableShareButton() {
    ShowOffer(3, false);
    // CheckShareButton compares with a strict greater-than, so the offer returns only after this
    // moment has passed.
    if (GameManager* flow = Toolbox::Flow()) flow->fbShareTime = Now().AddDays(1);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->SaveFbShareTime();
}

void CubesMenuEventListner::BuyPackage(size_t package, int cubes) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // The prices come from bound data, so the list may be shorter than the two packages the
    // buttons ask for.
    if (package >= costsOfPackage.size()) {
        engine::Log::Error("CubesMenuEventListner: no price for package " + std::to_string(package));
        return;
    }
    TotalsScreen* owner = Owner();
    if (!owner) return;
    const int cost = costsOfPackage[package];
    // Gold equal to the price is enough: 200 gold and a price of 200 leave 0.
    if (prefs->totalCoins < cost) {
        owner->ShowGoldOffers();
        return;
    }
    owner->UpdateTotalCoinsText(-cost);
    owner->UpdateTotalCubesText(cubes);
}

void CubesMenuEventListner::OnPress_BuyButton(int i) {
    switch (i) {
    case 0: OfferVideo(0); return;
    // Package indices are one below the button index, so button 2 buys package 1, which holds 20
    // cubes.
    case 1: BuyPackage(0, 10); break;
    case 2: BuyPackage(1, 20); break;
    case 3:
        if (!Online()) {
            ConnectionFailure();
            return;
        }
        // The cubes and the day's hiding follow when the share reports success.
        if (FBManager* social = Toolbox::Facebook()) social->Share(true);
        break;
    default: break;
    }
    // A refused package purchase also ends up here, since BuyPackage just returns; the video offer
    // and an offline share leave earlier.
    SaveProfile();
}

void CubesMenuEventListner::Bind(engine::TypeBuilder<CubesMenuEventListner>& type) {
    type.Field("offersTxt", &CubesMenuEventListner::offersTxt)
        .Field("buttonsTxt", &CubesMenuEventListner::buttonsTxt)
        .Field("costsOfPackage", &CubesMenuEventListner::costsOfPackage)
        .Field("isCubeMenu", &CubesMenuEventListner::isCubeMenu)
        .Method("OnPress_BuyButton", &CubesMenuEventListner::OnPress_BuyButton)
        .Method("CheckCubesFirstButton", &CubesMenuEventListner::CheckCubesFirstButton)
        .Method("DisableShareButton", &CubesMenuEventListner::DisableShareButton);
}

} // namespace game
