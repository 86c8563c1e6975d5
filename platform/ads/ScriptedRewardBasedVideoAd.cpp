/*
 * Plays back a scripted rewarded video: state changes at once, and each event is queued for the
 * handlers. A test normally loads, shows and then calls CompleteVideo, but the emit methods check
 * no state and can raise any event at any time.
 */
#include "platform/ads/ScriptedRewardBasedVideoAd.h"

namespace platform {

void ScriptedRewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    // Both lists grow together, so the same index in each describes the same load.
    requests_.push_back(request);
    adUnitIds_.push_back(adUnitId);
    if (fill_) {
        loaded_ = true;
        EmitLoaded();
    } else {
        // Leaves loaded_ alone, so a failed reload keeps a video loaded earlier.
        EmitFailedToLoad(failMessage_);
    }
}

void ScriptedRewardBasedVideoAd::Show() {
    if (!loaded_) return;
    loaded_ = false;
    ++shows_;
    EmitOpening();
    EmitStarted();
}

// Queues rewarded ahead of closed, the order of a video watched to the end. To act out an early
// close, call EmitClosed alone.
void ScriptedRewardBasedVideoAd::CompleteVideo(const AdReward& reward) {
    EmitRewarded(reward);
    EmitClosed();
}

void ScriptedRewardBasedVideoAd::EmitLoaded() {
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdLoaded) e.onAdLoaded();
    });
}
void ScriptedRewardBasedVideoAd::EmitFailedToLoad(const std::string& message) {
    Deliver([message](RewardBasedVideoAdEvents& e) {
        if (e.onAdFailedToLoad) e.onAdFailedToLoad(message);
    });
}
void ScriptedRewardBasedVideoAd::EmitOpening() {
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdOpening) e.onAdOpening();
    });
}
void ScriptedRewardBasedVideoAd::EmitStarted() {
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdStarted) e.onAdStarted();
    });
}
void ScriptedRewardBasedVideoAd::EmitRewarded(const AdReward& reward) {
    Deliver([reward](RewardBasedVideoAdEvents& e) {
        if (e.onAdRewarded) e.onAdRewarded(reward);
    });
}
void ScriptedRewardBasedVideoAd::EmitClosed() {
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdClosed) e.onAdClosed();
    });
}
void ScriptedRewardBasedVideoAd::EmitLeavingApplication() {
    Deliver([](RewardBasedVideoAdEvents& e) {
        if (e.onAdLeavingApplication) e.onAdLeavingApplication();
    });
}

} // namespace platform
