#pragma once
#include <vector>

#include "platform/ads/AdOverlayPresenter.h"

namespace platform {

// Test double of the ad overlay: records what it shows and the countdown, and presses the ad or
// close when the test says so, also from inside Show (a tap before the first frame is drawn).
class ScriptedAdOverlayPresenter : public AdOverlayPresenter {
public:
    enum class Press { Ad, Close };

    // Presses made inside every following Show, in this order.
    void SetPressesOnShow(std::vector<Press> presses) { pressesOnShow_ = std::move(presses); }

    void Show(const AdOverlayContent& content, std::function<void()> onClosePressed,
              std::function<void()> onAdClicked) override {
        content_ = content;
        onClose_ = std::move(onClosePressed);
        onClick_ = std::move(onAdClicked);
        ++shown_;
        for (Press press : pressesOnShow_) press == Press::Ad ? PressAd() : PressClose();
    }
    void SetCountdown(int secondsLeft) override { countdown_ = secondsLeft; }
    void Close() override {
        onClose_ = nullptr;
        onClick_ = nullptr;
    }

    // A press on the ad on screen; false when none is.
    bool PressAd() { return Run(onClick_); }
    bool PressClose() { return Run(onClose_); }
    bool IsOpen() const { return static_cast<bool>(onClose_); }
    int Countdown() const { return countdown_; }
    int ShownCount() const { return shown_; }
    const AdOverlayContent& Content() const { return content_; }

private:
    // The handler may close the overlay, which clears the slot it runs from.
    static bool Run(const std::function<void()>& handler) {
        if (!handler) return false;
        auto copy = handler;
        copy();
        return true;
    }

    std::vector<Press> pressesOnShow_;
    AdOverlayContent content_;
    std::function<void()> onClose_;
    std::function<void()> onClick_;
    int countdown_ = -1;
    int shown_ = 0;
};

} // namespace platform
