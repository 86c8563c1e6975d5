/*
 * Simulates an ad network with a timer, a random draw and an overlay. A load waits out its delay
 * and then reports one draw; a show takes the screen, refreshes a countdown and ends when close is
 * pressed. Every play gets a new id, and presses or ticks carrying an older id are ignored.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <cmath>

#include "engine/core/Log.h"
#include "platform/links/UrlOpener.h"

namespace platform {

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config, engine::MainThreadQueue& queue, AdOverlayPresenter& presenter,
                               UrlOpener* opener, MainThreadTimer::Now now)
    : config_(std::move(config)),
      timer_(queue, std::move(now)),
      presenter_(presenter),
      opener_(opener),
      random_(config_.seed != 0 ? config_.seed : std::random_device{}()) {}

void HouseAdNetwork::RequestFill(std::weak_ptr<void> requester, std::function<void(bool)> done) {
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    timer_.After(std::chrono::milliseconds(config_.loadDelayMs), std::move(requester), [self, done] {
        auto network = self.lock();
        if (!network) return;
        // The draw lies in [0, 1), so a rate of 0 never fills and a rate of 1 always does.
        bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(network->random_) < network->config_.fillRate;
        done(filled);
    });
}

int HouseAdNetwork::SecondsLeft() const {
    double elapsed = std::chrono::duration<double>(timer_.Current() - started_).count();
    double left = static_cast<double>(config_.adSeconds) - elapsed;
    // Rounds up: a 5-second ad shows 5 after 0.2 s (4.8 left), and reaches 0 only when its full
    // length has passed.
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left));
}

bool HouseAdNetwork::Play(const AdOverlayContent& content, Playback playback) {
    if (showing_) {
        engine::Log::Warning("House ad already on screen; second show ignored");
        return false;
    }
    // Set before the presenter is called, because a press may arrive from inside Show and is
    // ignored while this is false.
    showing_ = true;
    int id = ++playId_;
    playback_ = std::move(playback);
    started_ = timer_.Current();
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    presenter_.Show(
        content,
        [self, id] {
            if (auto n = self.lock()) n->ClosePressed(id);
        },
        [self, id] {
            if (auto n = self.lock()) n->Clicked(id);
        });
    shownCountdown_ = SecondsLeft();
    presenter_.SetCountdown(shownCountdown_);
    timer_.EveryFrame(self, [self, id] {
        auto n = self.lock();
        if (!n || !n->showing_ || n->playId_ != id) return false;
        int left = n->SecondsLeft();
        if (left != n->shownCountdown_) {
            n->shownCountdown_ = left;
            n->presenter_.SetCountdown(left);
        }
        // Ends the ticking at zero; the ad itself stays up until close is pressed.
        return left > 0;
    });
    return true;
}

void HouseAdNetwork::ClosePressed(int playId) {
    if (!showing_ || playId != playId_) return;
    showing_ = false;
    bool watched = SecondsLeft() == 0;
    presenter_.Close();
    // Moved out first, so onEnded may start another Play without overwriting the callbacks it runs
    // from.
    Playback playback = std::move(playback_);
    playback_ = {};
    if (playback.onEnded) playback.onEnded(watched);
}

void HouseAdNetwork::Clicked(int playId) {
    if (!showing_ || playId != playId_) return;
    if (playback_.onClicked) playback_.onClicked();
    if (opener_ && !config_.link.empty()) opener_->Open(config_.link);
}

} // namespace platform
