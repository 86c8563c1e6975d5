/*
 * Requests and shows ads from two networks, AdMob and Vidora, and pays the player for rewarded
 * videos. Init takes the ids from the settings, makes the AdMob objects and attaches their events.
 * AdMob interstitials wait for canShowAd, which Update raises after a delay and a show lowers.
 * Each rewarded video that starts is noted in shown_ with a new number from shows_; a result pays
 * only while shown_ still names its network, and clears it, so one video pays at most once.
 * handover_ limits how often a single request passes between the networks.
 */
#include "game/monetization/AdsManager.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/monetization/RewardTable.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {
// The stored consent value for which BuildRequest asks for non-personalized ads.
constexpr int kNonPersonalizedConsent = 2;

// Null when the services or the network are absent, so callers test the result.
platform::AdMobSdk* AdMob() {
    platform::PlatformServices* services = GameServices::Get();
    return services ? services->adMob.get() : nullptr;
}

platform::VidoraSdk* Vidora() {
    platform::PlatformServices* services = GameServices::Get();
    return services ? services->vidora.get() : nullptr;
}

// The reward amount as the network's default number text: "1", "2.5", "100000".
std::string AmountText(double amount) {
    char text[32];
    // Up to 15 significant digits without trailing zeros; with sign, point and exponent the text
    // still fits the 32 characters.
    std::snprintf(text, sizeof text, "%.15g", amount);
    return text;
}
} // namespace

bool AdsManager::Reachable() {
    platform::PlatformServices* services = GameServices::Get();
    // A missing service counts as unreachable.
    return services && services->reachability && services->reachability->IsReachable();
}

platform::AdRequest AdsManager::BuildRequest() {
    platform::AdRequest request;
    UserPrefs* prefs = Toolbox::Prefs();
    if (prefs && prefs->gdprConsent == kNonPersonalizedConsent) request.AddExtra("npa", "1");
    return request;
}

void AdsManager::SetStatus(const engine::Ref<engine::Text>& field, const std::string& text) const {
    // Does nothing when the display is off or the field is unset, so callers need no test of their
    // own.
    if (showAdStatus && field) field->SetText(text);
}

const Constants* AdsManager::Settings() const {
    // Init fills `constants`; until then the settings are looked up at each call.
    if (constants) return constants.Get();
    return Toolbox::Settings();
}

void AdsManager::Init() {
    // The ids come first, because the interstitial and Vidora are set up with them below.
    UpdateKeys();
    platform::AdMobSdk* adMob = AdMob();
    if (adMob) {
        // The object of an earlier set-up raises nothing more.
        if (iAd) iAd->Destroy();
        iAd = adMob->CreateInterstitial(adMob_IAD_ID);
        rAd = adMob->RewardBasedVideo();
    } else {
        engine::Log::Error("AdsManager: no AdMob network");
    }
    platform::VidoraSdk* vidora = Vidora();
    if (vidora && vidora->IsSupported()) vidora->Initialize(vidora_IAD_ID);
    // Runs after the objects are made, since the handlers are attached to them.
    SetupEvents();
    // A repeated Init starts again with the first-ad delay.
    firstAd = true;
    canShowAd = false;
    curTime = 0;
    constants = Toolbox::Settings();
}

void AdsManager::UpdateKeys() {
    const Constants* settings = Toolbox::Settings();
    if (!settings) {
        engine::Log::Error("AdsManager: no settings; the ad ids stay as they are");
        return;
    }
    // The ids are copied, so later changes in the settings reach the manager only through another
    // call.
    adMob_IAD_ID = settings->admob_IAD_ID;
    adMob_RAD_ID = settings->admob_RAD_ID;
    vidora_IAD_ID = settings->vidora_IAD_ID;
    vidora_RAD_ID = settings->vidora_RAD_ID;
}

void AdsManager::SetupEvents() {
    if (iAd) AttachInterstitialEvents();
    if (rAd) AttachRewardedEvents();
}

void AdsManager::Update() {
    // While an ad may be shown the timer stands still; the next show starts it again.
    if (canShowAd) return;
    if (firstAd) {
        // curTime has two meanings. Before the first ad it is the engine's clock, compared with
        // the delay: with a delay of 30, the first frame past 30 allows an ad. Afterwards it is
        // the time left, set by a show and counted down here.
        curTime = engine().time().time();
        const Constants* settings = Settings();
        const int delay = settings ? settings->FirstAdDelay() : Constants::kFirstAdDelay;
        if (curTime > static_cast<float>(delay)) {
            firstAd = false;
            canShowAd = true;
        }
    } else {
        curTime -= engine().time().deltaTime();
        if (curTime <= 0) canShowAd = true;
    }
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
    // Each request uses a new interstitial, so the old one is destroyed before its pointer is
    // replaced.
    if (iAd) iAd->Destroy();
    iAd = adMob->CreateInterstitial(adMob_IAD_ID);
    // Attached before loading, so that no load result can arrive without a handler.
    AttachInterstitialEvents();
    iAd->LoadAd(BuildRequest());
    SetStatus(admob_iAd_Status, "Requesting IAd");
}

bool AdsManager::Request_Admob_RAD() {
    // False is kept for a missing video object. Being unreachable also returns true, so true does
    // not tell that a request went out.
    if (!Reachable()) return true;
    engine::Log::Info("REQUESTING RAD");
    if (!rAd) {
        // The normal case at start: the settings download has not reached the ad set-up yet.
        engine::Log::Info("AdsManager: no rewarded video before the ad set-up");
        return false;
    }
    rAd->LoadAd(BuildRequest(), adMob_RAD_ID);
    SetStatus(admob_rAd_Status, "Requesting RAd");
    return true;
}

void AdsManager::Show_IAD() {
    if (!Reachable() || !canShowAd) return;
    Show_AdMob_IAd();
}

void AdsManager::Show_AdMob_IAd() {
    // Before the set-up there is no interstitial to show, and nothing happens.
    if (!Reachable() || !canShowAd || !iAd) return;
    if (iAd->IsLoaded()) {
        engine::Log::Info("SHOWING  ADMOB IAD");
        iAd->Show();
        adMob_IAdShown = true;
        SetStatus(admob_iAd_Status, "SHOWING IAD");
    } else {
        engine::Log::Info("ADMOB IAD NOT LOADED");
        SetStatus(admob_iAd_Status, "IAD NOT LOADED");
    }
    const Constants* settings = Settings();
    // The wait starts again even when nothing was loaded: an attempt uses up the turn just as a
    // shown ad does.
    curTime = static_cast<float>(settings ? settings->SecondAdDelay() : Constants::kSecondAdDelay);
    canShowAd = false;
}

void AdsManager::Show_Vidora_IAd() {
    // canShowAd is not asked here, but this show lowers it and so delays the next AdMob
    // interstitial.
    if (!Reachable()) return;
    adMob_IAdShown = false;
    SetStatus(vidora_iAd_Status, "Showing Vidora Ad");
    if (platform::VidoraSdk* vidora = Vidora()) vidora->Show();
    engine::Log::Info("SHOWING  Vidora IAD");
    const Constants* settings = Settings();
    curTime = static_cast<float>(settings ? settings->SecondAdDelay() : Constants::kSecondAdDelay);
    canShowAd = false;
}

void AdsManager::Show_RAD() { Show_RAD(nullptr); }
void AdsManager::Show_Admob_RAD() {
    if (!Reachable()) return;
    // Each request from outside starts with a clean handover record; the fallbacks inside a
    // request keep it.
    handover_ = {};
    AdMobRewarded(nullptr, true);
}
void AdsManager::Show_Vidora_RewardedVideo() {
    if (!Reachable()) return;
    handover_ = {};
    VidoraRewarded(nullptr);
}

void AdsManager::Show_RAD(engine::GameObject* obj) {
    if (!Reachable()) return;
    handover_ = {};
    // The networks take turns: with the flag clear AdMob is tried and the flag set, and the next
    // call goes to Vidora, which clears it.
    if (adMob_RAdShown) {
        VidoraRewarded(obj);
    } else {
        // Set before the call, because AdMobRewarded may fall back to Vidora and clear the flag
        // again. In that case the next request begins with AdMob once more.
        adMob_RAdShown = true;
        // The AdMob branch keeps the object; only the Vidora step destroys it.
        AdMobRewarded(nullptr, obj == nullptr);
    }
}

void AdsManager::Show_Admob_RAD(engine::GameObject* obj) {
    if (!Reachable()) return;
    handover_ = {};
    AdMobRewarded(obj, false);
}

void AdsManager::Show_Vidora_RewardedVideo(engine::GameObject* obj) {
    handover_ = {};
    VidoraRewarded(obj);
}

// Shows the AdMob video if one is loaded and, when testLevel is set, the level allows it;
// otherwise Vidora gets the request. Missing preferences count as the first level. The object, if
// given, is destroyed once a video is started, or by the Vidora step.
void AdsManager::AdMobRewarded(engine::GameObject* obj, bool testLevel) {
    UserPrefs* prefs = Toolbox::Prefs();
    // Players of the first level get their videos from Vidora.
    const bool levelAllows = !testLevel || (prefs && prefs->currentLevel != 0);
    if (rAd && rAd->IsLoaded() && levelAllows) {
        engine::Log::Info("SHOWING RAD");
        adMob_RAdShown = true;
        // Noted before Show, because the reward handler refuses a reward while shown_ does not
        // name AdMob.
        shown_ = {ShownVideo::Network::AdMob, ++shows_};
        rAd->Show();
        SetStatus(admob_rAd_Status, "SHOWING RAD");
        if (obj) engine().Destroy(obj);
        return;
    }
    engine::Log::Info("RAD NOT LOADED");
    SetStatus(admob_rAd_Status, "RAD NOT LOADED");
    FallBackToVidora(obj);
}

void AdsManager::FallBackToVidora(engine::GameObject* obj) {
    // Only a request that already came over from a failed Vidora video is limited. It may go back
    // to Vidora once: Vidora fails, AdMob has nothing, Vidora is tried again, and a second failure
    // ends it in HandleShowResult.
    if (handover_.toAdMob) {
        if (handover_.backToVidora) {
            engine::Log::Error("No rewarded video could be shown on either network");
            return;
        }
        handover_.backToVidora = true;
    }
    VidoraRewarded(obj);
}

void AdsManager::VidoraRewarded(engine::GameObject* obj) {
    platform::VidoraSdk* vidora = Vidora();
    if (vidora && vidora->IsReady(vidora_RAD_ID)) {
        engine::Ref<AdsManager> self(this);
        shown_ = {ShownVideo::Network::Vidora, ++shows_};
        platform::ShowOptions options;
        // The callback keeps this video's number by value, so a late result can be told from that
        // of a newer video. The reference is tested because the manager may be gone by then.
        options.resultCallback = [self, show = shown_.show](platform::ShowResult result) {
            if (self) self->VidoraResult(show, result);
        };
        vidora->Show(vidora_RAD_ID, std::move(options));
    }
    // Done whether or not a video was ready: the object goes, and the next Show_RAD begins with
    // AdMob.
    if (obj) engine().Destroy(obj);
    adMob_RAdShown = false;
    SetStatus(vidora_rAd_Status, "Showing Rewarded Vidora");
}

// Starts a rewarded video that pays rewardCode and tells whether one began. shows_ grows only when
// a video is started, so comparing it before and after gives the answer: 4 then 5 means shown, 4
// then 4 means not.
bool AdsManager::ShowRewardedVideo(int rewardCode) {
    const int previousCode = rewardNum;
    const std::uint64_t before = shows_;
    // Set before showing, because the payment reads rewardNum when the result comes.
    rewardNum = rewardCode;
    Show_RAD();
    // The first try may have fallen on Vidora's turn with nothing ready. That clears the flag, so
    // this second try reaches AdMob.
    if (shows_ == before) Show_RAD();
    if (shows_ != before) return true;
    // No video will pay the new code, so the earlier one is put back.
    rewardNum = previousCode;
    return false;
}

bool AdsManager::IsAnyRewardedVideoAvailable() {
    if (!Reachable()) return false;
    // Looks only at what is loaded; the level test of AdMobRewarded is not made here.
    if (rAd && rAd->IsLoaded()) return true;
    platform::VidoraSdk* vidora = Vidora();
    return vidora && vidora->IsReady(vidora_RAD_ID);
}

void AdsManager::VidoraResult(std::uint64_t show, platform::ShowResult result) {
    // The number matters as well as the network: a result of video 3 that arrives while video 4 is
    // on is dropped.
    if (shown_.network != ShownVideo::Network::Vidora || shown_.show != show) {
        engine::Log::Warning("Vidora result for a video that has already ended; ignored");
        return;
    }
    HandleShowResult(result);
}

void AdsManager::HandleShowResult(platform::ShowResult result) {
    if (shown_.network != ShownVideo::Network::Vidora) {
        engine::Log::Warning("Vidora result with no Vidora video on screen; ignored");
        return;
    }
    // The show has ended, whatever its result: a second result of it pays nothing.
    shown_ = {};
    // shown_ has to be empty before this point. Cleared after the switch, it would wipe the note
    // of the video that the Failed case may start.
    switch (result) {
    case platform::ShowResult::Failed:
        engine::Log::Error("Video failed to show");
        // The flag is already set when this video was itself the second try at Vidora, so the
        // chain stops here.
        if (handover_.toAdMob) {
            engine::Log::Error("No rewarded video could be shown on either network");
            return;
        }
        // Set before the AdMob try, because FallBackToVidora reads it to limit the way back.
        handover_.toAdMob = true;
        if (Reachable()) AdMobRewarded(nullptr, true);
        return;
    case platform::ShowResult::Skipped: engine::Log::Warning("Video was skipped - Do NOT reward the player"); return;
    case platform::ShowResult::Finished:
        engine::Log::Info("Video completed - Offer a reward to the player");
        SetStatus(vidora_rAd_Status, "RewarDING");
        RewardPlayer();
        return;
    }
}

// The amount depends on rewardNum alone, not on which network showed the video.
void AdsManager::RewardPlayer() { RewardTable::Pay(rewardNum); }

namespace {
// An event handler that runs the manager's method while the manager lives: an event after it is
// gone does nothing.
template <class... A>
auto Handler(engine::Ref<AdsManager> self, void (AdsManager::*method)(A...)) {
    // The argument types are deduced from the method, so one template serves handlers with and
    // without arguments.
    return [self, method](A... args) {
        if (AdsManager* ads = self.Get()) (ads->*method)(args...);
    };
}
} // namespace

// Each event slot holds one handler, so subscribing again still handles every event once.
void AdsManager::AttachInterstitialEvents() {
    engine::Ref<AdsManager> self(this);
    // iAd must exist: SetupEvents tests it, and Request_Admob_IAD has just made it.
    platform::InterstitialAdEvents& events = iAd->Events();
    events.onAdLoaded = Handler(self, &AdsManager::HandleAdLoaded);
    events.onAdFailedToLoad = Handler(self, &AdsManager::HandleFailedToReceiveAd);
    events.onAdOpening = Handler(self, &AdsManager::HandleInterstitialOpened);
    events.onAdClosed = Handler(self, &AdsManager::HandleInterstitialClosed);
    events.onAdLeavingApplication = Handler(self, &AdsManager::HandleInterstitialLeftApplication);
}

void AdsManager::AttachRewardedEvents() {
    engine::Ref<AdsManager> self(this);
    platform::RewardBasedVideoAdEvents& events = rAd->Events();
    events.onAdLoaded = Handler(self, &AdsManager::HandleRewardBasedVideoLoaded);
    events.onAdFailedToLoad = Handler(self, &AdsManager::HandleRewardBasedVideoFailedToLoad);
    // The only one of these handlers that can pay; the others report.
    events.onAdRewarded = Handler(self, &AdsManager::HandleRewardBasedVideoRewarded);
    events.onAdOpening = Handler(self, &AdsManager::HandleRewardBasedVideoOpened);
    events.onAdStarted = Handler(self, &AdsManager::HandleRewardBasedVideoStarted);
    events.onAdClosed = Handler(self, &AdsManager::HandleRewardBasedVideoClosed);
    events.onAdLeavingApplication = Handler(self, &AdsManager::HandleRewardBasedVideoLeftApplication);
}

void AdsManager::Report(const engine::Ref<engine::Text>& field, const std::string& status, const std::string& log) {
    SetStatus(field, status);
    engine::Log::Info(log);
}

void AdsManager::HandleAdLoaded() { Report(admob_iAd_Status, "Loaded", "HandleAdLoaded event received"); }
void AdsManager::HandleFailedToReceiveAd(const std::string& message) {
    Report(admob_iAd_Status, "Failed - " + message, "HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleInterstitialOpened() {
    Report(admob_iAd_Status, "Opened", "HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed() {
    Report(admob_iAd_Status, "Closed", "HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication() {
    Report(admob_iAd_Status, "LeftApplication", "HandleInterstitialLeftApplication event received");
}
void AdsManager::HandleRewardBasedVideoLoaded() {
    Report(admob_rAd_Status, "loaded", "HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Report(admob_rAd_Status, "Failed - " + message,
           "HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoRewarded(const platform::AdReward& reward) {
    if (shown_.network == ShownVideo::Network::AdMob) {
        // Cleared before paying, so a repeated reward event finds no waiting video and takes the
        // other branch.
        shown_ = {};
        SetStatus(admob_rAd_Status, "Rewarded");
        // What the network says it paid is only logged: the reward table decides the payment.
        RewardPlayer();
    } else {
        engine::Log::Warning(
            "AdMob reward with no AdMob video waiting for one (repeated or never shown); nothing paid");
    }
    // Logged for refused rewards too.
    engine::Log::Info("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) + " " +
                      reward.type);
}
void AdsManager::HandleRewardBasedVideoOpened() {
    Report(admob_rAd_Status, "Opened", "HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
    Report(admob_rAd_Status, "Started", "HandleRewardBasedVideoStarted event received");
}
void AdsManager::HandleRewardBasedVideoClosed() {
    // shown_ is left as it is, so a reward event that comes after the close is still paid.
    Report(admob_rAd_Status, "Closed", "HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Report(admob_rAd_Status, "LeftApplication", "HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::Bind(engine::TypeBuilder<AdsManager>& type) {
    // Hands over a function instead of a pointer, so the manager is looked up when the service is
    // asked for and need not exist yet.
    AdsService::Provide([]() -> AdsService* { return AdsManager::Instance(); });
    // The rewarded show methods are overloaded; the casts pick the forms without an object.
    type.Field("showAdStatus", &AdsManager::showAdStatus)
        .Field("admob_iAd_Status", &AdsManager::admob_iAd_Status)
        .Field("admob_rAd_Status", &AdsManager::admob_rAd_Status)
        .Field("vidora_iAd_Status", &AdsManager::vidora_iAd_Status)
        .Field("vidora_rAd_Status", &AdsManager::vidora_rAd_Status)
        .Method("Init", &AdsManager::Init)
        .Method("RequestAdmobAds", &AdsManager::RequestAdmobAds)
        .Method("Request_Admob_IAD", &AdsManager::Request_Admob_IAD)
        .Method("Show_IAD", &AdsManager::Show_IAD)
        .Method("Show_AdMob_IAd", &AdsManager::Show_AdMob_IAd)
        .Method("Show_Vidora_IAd", &AdsManager::Show_Vidora_IAd)
        .Method("Show_RAD", static_cast<void (AdsManager::*)()>(&AdsManager::Show_RAD))
        .Method("Show_Admob_RAD", static_cast<void (AdsManager::*)()>(&AdsManager::Show_Admob_RAD))
        .Method("Show_Vidora_RewardedVideo",
                static_cast<void (AdsManager::*)()>(&AdsManager::Show_Vidora_RewardedVideo))
        .Method("RewardPlayer", &AdsManager::RewardPlayer);
    engine::StaticResets::Add(&AdsManager::ResetStatics);
}

} // namespace game
