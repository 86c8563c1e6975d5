/*
 * Declares an interstitial that loads and plays through a shared house network, with a mode that
 * can fail its loads or leave them unanswered.
 */
#pragma once
#include "platform/ads/HouseAdMode.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/InterstitialAd.h"

namespace platform {

// An AdMob interstitial served by the house network.
class HouseInterstitialAd : public InterstitialAd {
public:
    HouseInterstitialAd(std::string adUnitId, engine::MainThreadQueue& queue, std::shared_ptr<HouseAdNetwork> network,
                        HouseAdMode mode = HouseAdMode::Fill)
        : InterstitialAd(std::move(adUnitId), queue), network_(std::move(network)), mode_(mode) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override;
    // Deliver tests destroyed_ when an event is delivered, so events already queued are dropped as
    // well.
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }
    const AdRequest& LastRequest() const { return lastRequest_; }

private:
    std::shared_ptr<HouseAdNetwork> network_;
    HouseAdMode mode_;
    // Stored before the mode is looked at, so a load that times out is recorded too.
    AdRequest lastRequest_;
    bool loaded_ = false;
};

} // namespace platform
