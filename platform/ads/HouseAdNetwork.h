#pragma once
#include <memory>
#include <random>

#include "platform/ads/AdOverlayPresenter.h"
#include "platform/ads/HouseAdConfig.h"
#include "platform/ads/MainThreadTimer.h"

namespace platform {

class UrlOpener;

// The local ad network behind the desktop AdMob and Vidora backends: decides fills after the
// configured delay and plays one full-screen ad at a time through the presenter, counting down
// its length. Main thread only; everything it reports runs from the main-thread queue.
class HouseAdNetwork : public std::enable_shared_from_this<HouseAdNetwork> {
public:
    struct Playback {
        std::function<void()> onClicked;
        std::function<void(bool watchedToEnd)> onEnded;
    };

    HouseAdNetwork(HouseAdConfig config, engine::MainThreadQueue& queue, AdOverlayPresenter& presenter,
                   UrlOpener* opener = nullptr, MainThreadTimer::Now now = &std::chrono::steady_clock::now);

    // After the load delay, decides by the fill rate and runs `done(filled)`; dropped if
    // `requester` is gone by then.
    void RequestFill(std::weak_ptr<void> requester, std::function<void(bool filled)> done);
    // Puts an ad on screen; false when one is already showing.
    bool Play(const AdOverlayContent& content, Playback playback);
    bool IsShowing() const { return showing_; }

    const HouseAdConfig& Config() const { return config_; }
    MainThreadTimer& Timer() { return timer_; }

private:
    void ClosePressed(int playId);
    void Clicked(int playId);
    int SecondsLeft() const;

    HouseAdConfig config_;
    MainThreadTimer timer_;
    AdOverlayPresenter& presenter_;
    UrlOpener* opener_;
    std::mt19937 random_;
    bool showing_ = false;
    int playId_ = 0;
    int shownCountdown_ = -1;
    MainThreadTimer::TimePoint started_{};
    Playback playback_;
};

} // namespace platform
