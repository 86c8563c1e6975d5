/*
 * Plays back a scripted interstitial: loads and shows change the state at once, while their events
 * wait in the queue. Show queues only the opening event, so a test must emit closed itself.
 */
#include "platform/ads/ScriptedInterstitialAd.h"

namespace platform {

void ScriptedInterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    requests_.push_back(request);
    if (fill_) {
        // Set before the event is delivered, so IsLoaded is already true while onAdLoaded is still
        // queued.
        loaded_ = true;
        EmitLoaded();
    } else {
        EmitFailedToLoad(failMessage_);
    }
}

void ScriptedInterstitialAd::Show() {
    if (!IsLoaded()) return;
    // One load allows one show; a second Show without a new load is neither counted nor reported.
    loaded_ = false;
    ++shows_;
    EmitOpening();
}

void ScriptedInterstitialAd::EmitLoaded() {
    Deliver([](InterstitialAdEvents& e) {
        if (e.onAdLoaded) e.onAdLoaded();
    });
}
void ScriptedInterstitialAd::EmitFailedToLoad(const std::string& message) {
    Deliver([message](InterstitialAdEvents& e) {
        if (e.onAdFailedToLoad) e.onAdFailedToLoad(message);
    });
}
void ScriptedInterstitialAd::EmitOpening() {
    Deliver([](InterstitialAdEvents& e) {
        if (e.onAdOpening) e.onAdOpening();
    });
}
void ScriptedInterstitialAd::EmitClosed() {
    Deliver([](InterstitialAdEvents& e) {
        if (e.onAdClosed) e.onAdClosed();
    });
}
void ScriptedInterstitialAd::EmitLeavingApplication() {
    Deliver([](InterstitialAdEvents& e) {
        if (e.onAdLeavingApplication) e.onAdLeavingApplication();
    });
}

} // namespace platform
