/*
 * Common ground for the offer menus: it reaches each offer button through its label text, finds
 * the screen that shows notices, and runs the rewarded video offer. FindOwner has to run before
 * Owner can return anything; until then the notices are left out while the rest goes on.
 * OfferVideo tests the connection first and the ads second, and each of its ways out ends in a
 * profile save.
 */
#include "game/progression/OffersMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/monetization/AdsManager.h"
#include "platform/PlatformServices.h"

namespace game {

bool OffersMenu::OfferShown(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= buttonsTxt.size() || !buttonsTxt[static_cast<size_t>(i)]) return false;
    engine::Transform* button = buttonsTxt[static_cast<size_t>(i)]->transform().parent();
    return button && button->gameObject().activeSelf();
}

void OffersMenu::ShowOffer(int i, bool shown) {
    if (i < 0 || static_cast<size_t>(i) >= buttonsTxt.size() || !buttonsTxt[static_cast<size_t>(i)]) {
        engine::Log::Error("Offers: no button text " + std::to_string(i) + " on " + gameObject().name());
        return;
    }
    if (engine::Transform* button = buttonsTxt[static_cast<size_t>(i)]->transform().parent())
        button->gameObject().SetActive(shown);
}

// The raw pointer cannot tell that the screen is gone, so it is handed out only while the
// component reference beside it still holds.
TotalsScreen* OffersMenu::Owner() const { return ownerComponent_ ? owner_ : nullptr; }

void OffersMenu::FindOwner() {
    if (ownerSearched_) return;
    // Set before the search, so that a search that finds nothing is not repeated either.
    ownerSearched_ = true;
    using Kind = TotalsScreen::Kind;
    // The order is the priority: with both a main menu and a level-fail screen above, the main
    // menu is taken.
    for (Kind kind : {Kind::MainMenu, Kind::LevelFail, Kind::LevelComplete}) {
        if (TotalsScreen* screen = TotalsScreen::InParents(gameObject(), kind)) {
            owner_ = screen;
            ownerComponent_ = &screen->screen();
            return;
        }
    }
}

bool OffersMenu::Online() {
    platform::PlatformServices* services = GameServices::Get();
    return services && services->reachability && services->reachability->IsReachable();
}

platform::DateTime OffersMenu::Now() {
    platform::PlatformServices* services = GameServices::Get();
    // Without a clock service the time is the smallest date, not an error.
    return services && services->clock ? services->clock->Now() : platform::DateTime::MinValue();
}

void OffersMenu::SaveProfile() {
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
}

void OffersMenu::ConnectionFailure() {
    engine::Log::Info("Error. Check internet connection!");
    if (TotalsScreen* owner = Owner()) owner->ShowNoConnection();
    SaveProfile();
}

void OffersMenu::OfferVideo(int rewardCode) {
    if (!Online()) {
        // This call saves the profile itself, so the early return loses no save.
        ConnectionFailure();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    // A video that is available but refuses to start ends in the same notice as none at all.
    const bool shown = ads && ads->IsAnyRewardedVideoAvailable() && ads->ShowRewardedVideo(rewardCode);
    if (!shown)
        if (TotalsScreen* owner = Owner()) owner->ShowNoVideo();
    SaveProfile();
}

} // namespace game
