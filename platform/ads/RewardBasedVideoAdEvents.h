#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdReward.h"

namespace platform {

// Handlers of the rewarded video, with the same one-handler-per-slot rule as an interstitial's.
struct RewardBasedVideoAdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdStarted;
    std::function<void(const AdReward& reward)> onAdRewarded;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

} // namespace platform
