/*
 * Stands in for the AdMob entry point in tests. Interstitials are created on request with the fill
 * script current at that moment, while the one rewarded video exists from construction and is
 * scripted through its own methods. All of them post their events to the same queue.
 */
#pragma once
#include <vector>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/ScriptedInterstitialAd.h"
#include "platform/ads/ScriptedRewardBasedVideoAd.h"

namespace platform {

// Test double of AdMob: new interstitials fill or fail as scripted; every interstitial made is
// kept so tests can drive its events.
class ScriptedAdMobSdk : public AdMobSdk {
public:
    explicit ScriptedAdMobSdk(engine::MainThreadQueue& queue)
        : queue_(queue), rewarded_(std::make_shared<ScriptedRewardBasedVideoAd>(queue)) {}

    // Affects only interstitials created afterwards, since each takes its script at construction.
    void SetInterstitialFill(bool fill, std::string failMessage = "No fill") {
        fill_ = fill;
        failMessage_ = std::move(failMessage);
    }
    // The list shares ownership, so a test can still inspect an ad its user has let go.
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
        auto ad = std::make_shared<ScriptedInterstitialAd>(adUnitId, queue_, fill_, failMessage_);
        interstitials_.push_back(ad);
        return ad;
    }
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return rewarded_; }

    ScriptedRewardBasedVideoAd& Rewarded() { return *rewarded_; }
    const std::vector<std::shared_ptr<ScriptedInterstitialAd>>& Interstitials() const { return interstitials_; }

private:
    engine::MainThreadQueue& queue_;
    std::shared_ptr<ScriptedRewardBasedVideoAd> rewarded_;
    std::vector<std::shared_ptr<ScriptedInterstitialAd>> interstitials_;
    bool fill_ = true;
    std::string failMessage_ = "No fill";
};

} // namespace platform
