/*
 * Turns the network's fills, clicks and endings into interstitial events. LoadAd updates the
 * loaded flag when the network answers, and an accepted Show spends it. Events go through Deliver,
 * so handlers run from the queue and not inside these calls. Callbacks hold the ad weakly, so a
 * pending load or a playing ad does not keep it alive.
 */
#include "platform/ads/HouseInterstitialAd.h"

#include "engine/core/Log.h"

namespace platform {

void HouseInterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    lastRequest_ = request;
    if (mode_ == HouseAdMode::Timeout) return; // the network never answers
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    network_->RequestFill(weak, [weak](bool filled) {
        auto self = std::static_pointer_cast<HouseInterstitialAd>(weak.lock());
        if (!self || self->destroyed_) return;
        // The mode can only turn a fill into a failure: in Fail mode even a fill rate of 1 ends in
        // "Network error".
        filled = filled && self->mode_ == HouseAdMode::Fill;
        // A reload that does not fill also clears an ad loaded earlier.
        self->loaded_ = filled;
        if (filled) {
            self->Deliver([](InterstitialAdEvents& e) {
                if (e.onAdLoaded) e.onAdLoaded();
            });
        } else {
            self->Deliver([message = HouseAdFailure(self->mode_)](InterstitialAdEvents& e) {
                if (e.onAdFailedToLoad) e.onAdFailedToLoad(message);
            });
        }
    });
}

void HouseInterstitialAd::Show() {
    if (!IsLoaded()) {
        engine::Log::Warning("Interstitial " + AdUnitId() + " shown before it loaded; ignored");
        return;
    }
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    HouseAdNetwork::Playback playback;
    playback.onClicked = [weak] {
        if (auto self = std::static_pointer_cast<HouseInterstitialAd>(weak.lock()))
            self->Deliver([](InterstitialAdEvents& e) {
                if (e.onAdLeavingApplication) e.onAdLeavingApplication();
            });
    };
    playback.onEnded = [weak](bool) {
        if (auto self = std::static_pointer_cast<HouseInterstitialAd>(weak.lock()))
            self->Deliver([](InterstitialAdEvents& e) {
                if (e.onAdClosed) e.onAdClosed();
            });
    };
    AdOverlayContent content{"AdMob", "interstitial", network_->Config().title, network_->Config().adSeconds};
    // Tested before the loaded flag is cleared, so a refused show leaves the ad loaded for another
    // try.
    if (network_->IsShowing()) {
        engine::Log::Warning("Interstitial " + AdUnitId() + " not shown: another ad is on screen");
        return;
    }
    loaded_ = false; // an interstitial is shown once
    // Queued before playing, so opening always reaches the handlers before closed.
    Deliver([](InterstitialAdEvents& e) {
        if (e.onAdOpening) e.onAdOpening();
    });
    network_->Play(content, std::move(playback));
}

} // namespace platform
