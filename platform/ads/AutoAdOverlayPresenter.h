#pragma once
#include "platform/ads/AdOverlayPresenter.h"

namespace platform {

// Headless stand-in for the ad overlay: watches each ad to the end and then presses close
// (or presses close at once when set to skip).
class AutoAdOverlayPresenter : public AdOverlayPresenter {
public:
    explicit AutoAdOverlayPresenter(bool skip = false) : skip_(skip) {}
    void Show(const AdOverlayContent& content, std::function<void()> onClosePressed, std::function<void()>) override {
        content_ = content;
        onClose_ = std::move(onClosePressed);
        open_ = true;
        ++shown_;
    }
    void SetCountdown(int secondsLeft) override {
        countdown_ = secondsLeft;
        if (open_ && (skip_ || secondsLeft == 0) && onClose_) {
            auto close = onClose_;
            close();
        }
    }
    void Close() override {
        open_ = false;
        onClose_ = nullptr;
    }
    bool IsOpen() const { return open_; }
    int Countdown() const { return countdown_; }
    int ShownCount() const { return shown_; }
    const AdOverlayContent& Content() const { return content_; }

private:
    bool skip_;
    bool open_ = false;
    int countdown_ = -1;
    int shown_ = 0;
    AdOverlayContent content_;
    std::function<void()> onClose_;
};

} // namespace platform
