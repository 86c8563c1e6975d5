/*
 * Stands in for the Vidora network with ads from the house network. Initialize requests the first
 * ad, a fill sets the ready flag, a show uses the ad up, and the end of playback requests the
 * next. The flag sits in a State that the SDK owns, so an expired weak pointer tells a late
 * callback that the SDK is gone before it touches `this`. Results go to the caller through the
 * main-thread queue.
 */
#include "platform/ads/HouseVidoraSdk.h"

#include "engine/core/Log.h"

namespace platform {

HouseVidoraSdk::HouseVidoraSdk(std::shared_ptr<HouseAdNetwork> network, HouseAdMode mode)
    : network_(std::move(network)), mode_(mode), state_(std::make_shared<State>()) {}

void HouseVidoraSdk::Initialize(const std::string& gameId) {
    // A second call would start another load cycle beside the first, so it returns early and its
    // game id is ignored.
    if (initialized_) return;
    initialized_ = true;
    engine::Log::Info("Vidora house network initialised for game " + gameId);
    Load();
}

void HouseVidoraSdk::Load() {
    if (mode_ == HouseAdMode::Timeout) return; // never ready
    std::weak_ptr<State> weak = state_;
    const bool fills = mode_ != HouseAdMode::NoFill;
    // The wait is kept by the network's timer: it holds no strong reference back to the network.
    network_->RequestFill(weak, [this, weak, fills](bool filled) {
        auto state = weak.lock();
        if (!state) return;
        if (filled && fills) {
            state->ready = true;
            return;
        }
        // Loads by itself: try again later. The state keeps `this` (and its network) alive-checked.
        network_->Timer().After(std::chrono::seconds(network_->Config().retrySeconds), weak, [this, weak] {
            if (!weak.expired()) Load();
        });
    });
}

bool HouseVidoraSdk::IsReady(const std::string&) const { return initialized_ && state_->ready; }

bool HouseVidoraSdk::Play(const std::string& format, std::function<void(ShowResult)> result) {
    std::weak_ptr<State> weak = state_;
    engine::MainThreadQueue& queue = network_->Timer().Queue();
    HouseAdNetwork::Playback playback;
    playback.onEnded = [this, weak, result, &queue](bool watchedToEnd) {
        if (weak.expired()) return;
        // The posted call holds only the callback and the outcome, not `this`, so it still runs if
        // the SDK is destroyed first.
        if (result)
            queue.Post([result, watchedToEnd] { result(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped); });
        Load();
    };
    AdOverlayContent content{"Vidora", format, network_->Config().title, network_->Config().adSeconds};
    if (!network_->Play(content, std::move(playback))) return false;
    // Cleared only after the network accepted the ad: when it refuses, the loaded ad stays ready
    // for another try.
    state_->ready = false;
    return true;
}

void HouseVidoraSdk::Show() {
    if (!IsReady("")) {
        engine::Log::Warning("Vidora default placement not ready; nothing shown");
        return;
    }
    Play("interstitial", {});
}

void HouseVidoraSdk::Show(const std::string& placementId, ShowOptions options) {
    auto result = options.resultCallback;
    // Evaluated left to right, so Fail mode reports Failed without playing the ad or using it up.
    if (!IsReady(placementId) || mode_ == HouseAdMode::Fail || !Play("rewarded", result)) {
        engine::Log::Warning("Vidora placement " + placementId + " could not be shown");
        if (result) network_->Timer().Queue().Post([result] { result(ShowResult::Failed); });
    }
}

} // namespace platform
