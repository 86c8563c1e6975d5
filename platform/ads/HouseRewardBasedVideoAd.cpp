/*
 * Serves the rewarded video from the house network. LoadAd asks for a fill and marks the video
 * loaded when one comes; Show spends it and hands the network callbacks for clicks and for the
 * end. Whether a reward is reported depends on the flag the network passes at the end, true only
 * when the countdown had run out.
 */
#include "platform/ads/HouseRewardBasedVideoAd.h"

#include "engine/core/Log.h"

namespace platform {

void HouseRewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string&) {
    lastRequest_ = request;
    if (mode_ == HouseAdMode::Timeout) return; // the network never answers
    std::weak_ptr<RewardBasedVideoAd> weak = weak_from_this();
    network_->RequestFill(weak, [weak](bool filled) {
        auto self = std::static_pointer_cast<HouseRewardBasedVideoAd>(weak.lock());
        if (!self) return;
        filled = filled && self->mode_ == HouseAdMode::Fill;
        // A failed reload does not take away a video that is already loaded.
        self->loaded_ = self->loaded_ || filled;
        // The event tells of this load alone: if a reload misses while a video is loaded,
        // onAdFailedToLoad is raised and IsLoaded stays true.
        if (filled) {
            self->Deliver([](RewardBasedVideoAdEvents& e) {
                if (e.onAdLoaded) e.onAdLoaded();
            });
        } else {
            self->Deliver([message = HouseAdFailure(self->mode_)](RewardBasedVideoAdEvents& e) {
                if (e.onAdFailedToLoad) e.onAdFailedToLoad(message);
            });
        }
    });
}

void HouseRewardBasedVideoAd::Show() {
    if (!loaded_) {
        engine::Log::Warning("Rewarded video shown before it loaded; ignored");
        return;
    }
    std::weak_ptr<RewardBasedVideoAd> weak = weak_from_this();
    // Read when the show starts and captured by value, so the end callback needs nothing from the
    // network.
    AdReward reward{network_->Config().rewardType, network_->Config().rewardAmount};
    HouseAdNetwork::Playback playback;
    playback.onClicked = [weak] {
        if (auto self = std::static_pointer_cast<HouseRewardBasedVideoAd>(weak.lock()))
            self->Deliver([](RewardBasedVideoAdEvents& e) {
                if (e.onAdLeavingApplication) e.onAdLeavingApplication();
            });
    };
    playback.onEnded = [weak, reward](bool watchedToEnd) {
        auto self = std::static_pointer_cast<HouseRewardBasedVideoAd>(weak.lock());
        if (!self) return;
        // Closing a 15-second ad after 14.5 s still counts 1 second left, so only closed is
        // queued.
        if (watchedToEnd)
            self->Deliver([reward](RewardBasedVideoAdEvents& e) {
                if (e.onAdRewarded) e.onAdRewarded(reward);
            });
        self->Deliver([](RewardBasedVideoAdEvents& e) {
            if (e.onAdClosed) e.onAdClosed();
        });
    };
    AdOverlayContent content{"AdMob", "rewarded", network_->Config().title, network_->Config().adSeconds};
    // Returns before the loaded flag is cleared, so the video can be shown once the other ad is
    // gone.
    if (network_->IsShowing()) {
        engine::Log::Warning("Rewarded video not shown: another ad is on screen");
        return;
    }
    loaded_ = false;
    // Queued before playing, so opening and started always come before rewarded and closed.
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdOpening) e.onAdOpening();
    });
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdStarted) e.onAdStarted();
    });
    network_->Play(content, std::move(playback));
}

} // namespace platform
