#pragma once
#include <vector>

#include "platform/ads/InterstitialAd.h"

namespace platform {

// Test double of an interstitial. Loads fill or fail as scripted (their event is queued at
// once); every other event is queued when the test asks. Handlers run only when the queue drains.
class ScriptedInterstitialAd : public InterstitialAd {
public:
    ScriptedInterstitialAd(std::string adUnitId, engine::MainThreadQueue& queue, bool fill, std::string failMessage)
        : InterstitialAd(std::move(adUnitId), queue), fill_(fill), failMessage_(std::move(failMessage)) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override;
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }

    bool IsDestroyed() const { return destroyed_; }
    int ShowCount() const { return shows_; }
    const std::vector<AdRequest>& Requests() const { return requests_; }

    void EmitLoaded();
    void EmitFailedToLoad(const std::string& message);
    void EmitOpening();
    void EmitClosed();
    void EmitLeavingApplication();

private:
    bool fill_;
    std::string failMessage_;
    bool loaded_ = false;
    int shows_ = 0;
    std::vector<AdRequest> requests_;
};

} // namespace platform
