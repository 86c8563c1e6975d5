/*
 * Forwards a test panel's buttons to AdsManager's interstitial and rewarded-video methods, doing
 * nothing while no manager instance is available.
 */
#include "game/monetization/AdsDemo.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/monetization/AdsManager.h"

namespace game {

void AdsDemo::IAD_Request() {
    if (AdsManager* ads = AdsManager::Instance()) ads->Request_Admob_IAD();
}

// Calls the AdMob step directly, yet that step still applies the manager's reachability and
// canShowAd checks, so a press during the cooldown shows nothing.
void AdsDemo::IAD_Show() {
    if (AdsManager* ads = AdsManager::Instance()) ads->Show_AdMob_IAd();
}

void AdsDemo::RAD_Request() {
    if (AdsManager* ads = AdsManager::Instance()) ads->Request_Admob_RAD();
}

void AdsDemo::Bind(engine::TypeBuilder<AdsDemo>& type) {
    type.Field("iAd_Status", &AdsDemo::iAd_Status)
        .Field("rAd_Status", &AdsDemo::rAd_Status)
        .Method("IAD_Request", &AdsDemo::IAD_Request)
        .Method("IAD_Show", &AdsDemo::IAD_Show)
        .Method("RAD_Request", &AdsDemo::RAD_Request)
        .Method("RAD_Show", &AdsDemo::RAD_Show)
        .Method("Vidora_IAD_Show", &AdsDemo::Vidora_IAD_Show)
        .Method("Vidora_RAD_Show", &AdsDemo::Vidora_RAD_Show);
}

} // namespace game
