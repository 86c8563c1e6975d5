/*
 * Creates the house ads of the AdMob side, giving each the same queue, network and mode.
 */
#include "platform/ads/HouseAdMobSdk.h"

#include "platform/ads/HouseInterstitialAd.h"
#include "platform/ads/HouseRewardBasedVideoAd.h"

namespace platform {

// rewarded_ is built from the members, not the parameters, because `network` has already been
// moved from.
HouseAdMobSdk::HouseAdMobSdk(engine::MainThreadQueue& queue, std::shared_ptr<HouseAdNetwork> network, HouseAdMode mode)
    : queue_(queue),
      network_(std::move(network)),
      mode_(mode),
      rewarded_(std::make_shared<HouseRewardBasedVideoAd>(queue_, network_, mode_)) {}

std::shared_ptr<InterstitialAd> HouseAdMobSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseInterstitialAd>(adUnitId, queue_, network_, mode_);
}

} // namespace platform
