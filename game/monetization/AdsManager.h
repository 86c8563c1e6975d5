#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Text;
}

namespace platform {
class AdRequest;
class InterstitialAd;
class RewardBasedVideoAd;
} // namespace platform

namespace game {

class Constants;

// The one place that talks to the ad networks: requests, interstitial timing, the rewarded-video
// turn and the reward table. The second self-creating singleton of the game.
class AdsManager : public Singleton<AdsManager> {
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
    float curTime = 0;
    engine::Ref<Constants> constants;

    // Level start: an interstitial, then a rewarded video, when the network is reachable.
    void RequestAdmobAds();
    // Replaces the interstitial object with a new one for adMob_IAD_ID and loads it.
    void Request_Admob_IAD();
    // Loads the rewarded video. False (logged) when the rewarded-video object does not exist
    // yet, before the ad set-up has run; callers may report that in their own words.
    bool Request_Admob_RAD();

    // Interstitial events.
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    static void ResetStatics() {
        Singleton<AdsManager>::ResetStatics();
        rewardNum = 0;
    }

    static void Bind(engine::TypeBuilder<AdsManager>& type);

private:
    static bool Reachable();
    // A request with the consent marker: "npa" = "1" under non-personalized consent.
    static platform::AdRequest BuildRequest();
    void SetStatus(const engine::Ref<engine::Text>& field, const std::string& text) const;
    void AttachInterstitialEvents();
};

} // namespace game
