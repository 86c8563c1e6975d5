#pragma once
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace platform {

// The AdMob network: interstitial objects made per ad unit, and one rewarded-video object.
class AdMobSdk {
public:
    virtual ~AdMobSdk() = default;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // Always the same object.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

} // namespace platform
