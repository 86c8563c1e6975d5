#pragma once
#include <string>

namespace platform {

// What the full-screen house ad shows.
struct AdOverlayContent {
    std::string network; // "AdMob" or "Vidora"
    std::string format;  // "interstitial" or "rewarded"
    std::string title;
    int lengthSeconds = 0; // countdown start
};

} // namespace platform
