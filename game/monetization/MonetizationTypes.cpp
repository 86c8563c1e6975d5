/*
 * Enters AdsManager's status fields and two of its request methods in the type registry under
 * string names, and hands its static reset function to StaticResets. Only the function's address
 * is passed, so nothing is reset at this point.
 */
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/monetization/AdsManager.h"

namespace game {

void RegisterMonetizationTypes(engine::TypeRegistry& types) {
    types.Register<AdsManager>("AdsManager")
        .Field("showAdStatus", &AdsManager::showAdStatus)
        .Field("admob_iAd_Status", &AdsManager::admob_iAd_Status)
        .Field("admob_rAd_Status", &AdsManager::admob_rAd_Status)
        .Field("vidora_iAd_Status", &AdsManager::vidora_iAd_Status)
        .Field("vidora_rAd_Status", &AdsManager::vidora_rAd_Status)
        .Method("RequestAdmobAds", &AdsManager::RequestAdmobAds)
        .Method("Request_Admob_IAD", &AdsManager::Request_Admob_IAD);
    engine::StaticResets::Add(&AdsManager::ResetStatics);
}

} // namespace game
