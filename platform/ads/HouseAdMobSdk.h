/*
 * Offers the AdMob interface on top of the shared house network, with a new interstitial per
 * request but a single rewarded video.
 */
#pragma once
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/HouseAdMode.h"
#include "platform/ads/HouseAdNetwork.h"

namespace platform {

// Desktop AdMob: interstitials and the rewarded video come from the house network.
class HouseAdMobSdk : public AdMobSdk {
public:
    HouseAdMobSdk(engine::MainThreadQueue& queue, std::shared_ptr<HouseAdNetwork> network,
                  HouseAdMode mode = HouseAdMode::Fill);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return rewarded_; }

private:
    // Held by reference, so the queue must outlive this object.
    engine::MainThreadQueue& queue_;
    std::shared_ptr<HouseAdNetwork> network_;
    HouseAdMode mode_;
    // Must stay declared last, since its initialiser reads the three members above.
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

} // namespace platform
