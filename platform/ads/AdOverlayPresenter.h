#pragma once
#include <functional>

#include "platform/ads/AdOverlayContent.h"

namespace platform {

// The visual side of the house ad, drawn by the game's UI. The network drives it: Show once,
// SetCountdown as the seconds left change (0 = the ad may be closed with its reward), Close when
// the ad ends. The presenter reports the player's presses through the two callbacks given to
// Show, on the main thread; a close press before the countdown ended skips the ad.
class AdOverlayPresenter {
public:
    virtual ~AdOverlayPresenter() = default;
    virtual void Show(const AdOverlayContent& content, std::function<void()> onClosePressed,
                      std::function<void()> onAdClicked) = 0;
    virtual void SetCountdown(int secondsLeft) = 0;
    virtual void Close() = 0;
};

} // namespace platform
