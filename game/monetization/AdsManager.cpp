#include "game/monetization/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {
constexpr int kNonPersonalizedConsent = 2;

platform::AdMobSdk* AdMob() {
    platform::PlatformServices* services = GameServices::Get();
    return services ? services->adMob.get() : nullptr;
}
} // namespace

bool AdsManager::Reachable() {
    platform::PlatformServices* services = GameServices::Get();
    return services && services->reachability && services->reachability->IsReachable();
}

platform::AdRequest AdsManager::BuildRequest() {
    platform::AdRequest request;
    Toolbox* box = Toolbox::Instance();
    if (box && box->userPrefs && box->userPrefs->gdprConsent == kNonPersonalizedConsent) request.AddExtra("npa", "1");
    return request;
}

void AdsManager::SetStatus(const engine::Ref<engine::Text>& field, const std::string& text) const {
    if (showAdStatus && field) field->SetText(text);
}

void AdsManager::RequestAdmobAds() {
    if (!Reachable()) return;
    Request_Admob_IAD();
    Request_Admob_RAD();
}

void AdsManager::Request_Admob_IAD() {
    if (!Reachable()) return;
    engine::Log::Info("REQUESTING IAD");
    platform::AdMobSdk* adMob = AdMob();
    if (!adMob) {
        engine::Log::Error("AdsManager: no AdMob network");
        return;
    }
    if (iAd) iAd->Destroy();
    iAd = adMob->CreateInterstitial(adMob_IAD_ID);
    AttachInterstitialEvents();
    iAd->LoadAd(BuildRequest());
    SetStatus(admob_iAd_Status, "Requesting IAd");
}

bool AdsManager::Request_Admob_RAD() {
    if (!Reachable()) return true;
    engine::Log::Info("REQUESTING RAD");
    if (!rAd) {
        engine::Log::Error("AdsManager: no rewarded video before the ad set-up");
        return false;
    }
    rAd->LoadAd(BuildRequest(), adMob_RAD_ID);
    SetStatus(admob_rAd_Status, "Requesting RAd");
    return true;
}

void AdsManager::AttachInterstitialEvents() {
    // Handlers hold a handle, not the component: an event after the manager is gone does nothing.
    engine::Ref<AdsManager> self(this);
    platform::InterstitialAdEvents& events = iAd->Events();
    events.onAdLoaded = [self] {
        if (self) self->HandleAdLoaded();
    };
    events.onAdFailedToLoad = [self](const std::string& message) {
        if (self) self->HandleFailedToReceiveAd(message);
    };
    events.onAdOpening = [self] {
        if (self) self->HandleInterstitialOpened();
    };
    events.onAdClosed = [self] {
        if (self) self->HandleInterstitialClosed();
    };
    events.onAdLeavingApplication = [self] {
        if (self) self->HandleInterstitialLeftApplication();
    };
}

void AdsManager::HandleAdLoaded() {
    SetStatus(admob_iAd_Status, "Loaded");
    engine::Log::Info("HandleAdLoaded event received");
}

void AdsManager::HandleFailedToReceiveAd(const std::string& message) {
    SetStatus(admob_iAd_Status, "Failed - " + message);
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleInterstitialOpened() {
    SetStatus(admob_iAd_Status, "Opened");
    engine::Log::Info("HandleInterstitialOpened event received");
}

void AdsManager::HandleInterstitialClosed() {
    SetStatus(admob_iAd_Status, "Closed");
    engine::Log::Info("HandleInterstitialClosed event received");
}

void AdsManager::HandleInterstitialLeftApplication() {
    SetStatus(admob_iAd_Status, "LeftApplication");
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

void AdsManager::Bind(engine::TypeBuilder<AdsManager>& type) {
    type.Field("showAdStatus", &AdsManager::showAdStatus)
        .Field("admob_iAd_Status", &AdsManager::admob_iAd_Status)
        .Field("admob_rAd_Status", &AdsManager::admob_rAd_Status)
        .Field("vidora_iAd_Status", &AdsManager::vidora_iAd_Status)
        .Field("vidora_rAd_Status", &AdsManager::vidora_rAd_Status)
        .Method("RequestAdmobAds", &AdsManager::RequestAdmobAds)
        .Method("Request_Admob_IAD", &AdsManager::Request_Admob_IAD);
    engine::StaticResets::Add(&AdsManager::ResetStatics);
}

} // namespace game
