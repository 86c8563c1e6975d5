#pragma once
#include <functional>
#include <string>

namespace platform {

// Handlers of an interstitial. Each slot holds one handler: assigning again replaces it, so
// subscribing twice still handles every event once. They run on the main thread only.
struct InterstitialAdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

} // namespace platform
