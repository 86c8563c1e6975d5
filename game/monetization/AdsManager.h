#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/AdsService.h"
#include "game/foundation/Singleton.h"
#include "platform/ads/AdReward.h"
#include "platform/ads/ShowResult.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace platform {
class AdRequest;
class InterstitialAd;
class RewardBasedVideoAd;
} // namespace platform

namespace game {

class Constants;

// The one place that talks to the ad networks: requests, interstitial timing, the rewarded-video
// turn and the reward table. The second self-creating singleton of the game. Every SDK event
// arrives on the main loop and is handled once, however often Init ran.
class AdsManager : public Singleton<AdsManager>, public AdsService {
public:
    bool adMob_IAdShown = false;
    // Which network serves the next rewarded video: false AdMob, true Vidora.
    bool adMob_RAdShown = false;
    std::string adMob_IAD_ID;
    std::string adMob_RAD_ID;
    std::string vidora_IAD_ID;
    std::string vidora_RAD_ID;
    std::shared_ptr<platform::InterstitialAd> iAd;
    std::shared_ptr<platform::RewardBasedVideoAd> rAd;
    bool showAdStatus = false;
    engine::Ref<engine::Text> admob_iAd_Status;
    engine::Ref<engine::Text> admob_rAd_Status;
    engine::Ref<engine::Text> vidora_iAd_Status;
    engine::Ref<engine::Text> vidora_rAd_Status;
    // Reward code of the rewarded video being shown; never reset after paying.
    static inline int rewardNum = 0;
    bool firstAd = false;
    bool canShowAd = false;
    // During the first delay the game clock; afterwards the seconds left of the cooldown.
    float curTime = 0;
    engine::Ref<Constants> constants;

    // After each settings download attempt: copies the ids, makes the ad objects, starts Vidora,
    // subscribes the event handlers and starts the first interstitial delay.
    void Init() override;
    void UpdateKeys();
    void SetupEvents();
    // The interstitial gate: the first delay, then the cooldown after each attempt.
    void Update() override;

    // Level start: an interstitial, then a rewarded video, when the network is reachable.
    void RequestAdmobAds() override;
    // Replaces the interstitial object with a new one for adMob_IAD_ID and loads it.
    void Request_Admob_IAD();
    // Loads the rewarded video. False (logged) when the rewarded-video object does not exist
    // yet, before the ad set-up has run; callers may report that in their own words.
    bool Request_Admob_RAD();

    void Show_IAD();
    void Show_AdMob_IAd();
    void Show_Vidora_IAd();
    // The rewarded video of the network whose turn it is, paying rewardNum when watched. A
    // failed Vidora show hands over to AdMob once and AdMob back to Vidora once; after that
    // nothing more is tried.
    void Show_RAD();
    void Show_Admob_RAD();
    void Show_Vidora_RewardedVideo();
    // The same; `obj` is destroyed after the show attempt.
    void Show_RAD(engine::GameObject* obj);
    void Show_Admob_RAD(engine::GameObject* obj);
    void Show_Vidora_RewardedVideo(engine::GameObject* obj);
    bool IsAnyRewardedVideoAvailable();
    // Show_RAD paying `rewardCode`, and whether a video went on screen; when none did, rewardNum
    // is left as it was. A turn that finds nothing to show (Vidora not ready, or AdMob's video
    // kept back on the first level) hands the turn over, so the other network is asked once more
    // before the answer is no.
    bool ShowRewardedVideo(int rewardCode);
    // Vidora's end of the rewarded video it is showing; without one the result is ignored.
    void HandleShowResult(platform::ShowResult result);
    // Pays rewardNum on the first live result screen (main menu, level complete, level fail).
    // The event handlers call it once per shown video.
    void RewardPlayer();

    // Interstitial events.
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    // Pays for the AdMob video being shown; a repeated or stray event pays nothing.
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    static void ResetStatics() {
        Singleton<AdsManager>::ResetStatics();
        rewardNum = 0;
    }

    static void Bind(engine::TypeBuilder<AdsManager>& type);

private:
    // How far one rewarded request has been handed between the networks.
    struct Handover {
        bool toAdMob = false; // a failed Vidora show went to AdMob
        bool backToVidora = false;
    };
    // The rewarded video on screen: taken when one is shown, spent by its first reward (or, on
    // Vidora, its result), so an SDK that repeats its callbacks pays once per video.
    struct ShownVideo {
        enum class Network { None, AdMob, Vidora } network = Network::None;
        std::uint64_t show = 0; // which show, for the Vidora result that names it
    };

    static bool Reachable();
    // A request with the consent marker: "npa" = "1" under non-personalized consent.
    static platform::AdRequest BuildRequest();
    void SetStatus(const engine::Ref<engine::Text>& field, const std::string& text) const;
    // A handler's status text (when shown) and info line.
    void Report(const engine::Ref<engine::Text>& field, const std::string& status, const std::string& log);
    void AttachInterstitialEvents();
    void AttachRewardedEvents();
    // The AdMob and Vidora steps of a rewarded request; `testLevel` is false for the forms
    // that take a scene object.
    void AdMobRewarded(engine::GameObject* obj, bool testLevel);
    void VidoraRewarded(engine::GameObject* obj);
    // AdMob could not serve: Vidora, unless the request has been handed back already.
    void FallBackToVidora(engine::GameObject* obj);
    // The result of Vidora show number `show`: only the show on screen has one.
    void VidoraResult(std::uint64_t show, platform::ShowResult result);
    const Constants* Settings() const;

    Handover handover_;
    ShownVideo shown_;
    std::uint64_t shows_ = 0;
};

} // namespace game
