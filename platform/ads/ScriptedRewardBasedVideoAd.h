#pragma once
#include <vector>

#include "platform/ads/RewardBasedVideoAd.h"

namespace platform {

// Test double of the rewarded video: loads fill or fail as scripted; Show queues opening and
// started; CompleteVideo queues rewarded and closed; other events on request. Handlers run
// only when the queue drains.
class ScriptedRewardBasedVideoAd : public RewardBasedVideoAd {
public:
    explicit ScriptedRewardBasedVideoAd(engine::MainThreadQueue& queue) : RewardBasedVideoAd(queue) {}

    void SetFill(bool fill, std::string failMessage = "No fill") {
        fill_ = fill;
        failMessage_ = std::move(failMessage);
    }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    int ShowCount() const { return shows_; }
    const std::vector<AdRequest>& Requests() const { return requests_; }
    const std::vector<std::string>& AdUnitIds() const { return adUnitIds_; }

    void CompleteVideo(const AdReward& reward = {"coins", 1});
    void EmitLoaded();
    void EmitFailedToLoad(const std::string& message);
    void EmitOpening();
    void EmitStarted();
    void EmitRewarded(const AdReward& reward);
    void EmitClosed();
    void EmitLeavingApplication();

private:
    bool fill_ = true;
    std::string failMessage_ = "No fill";
    bool loaded_ = false;
    int shows_ = 0;
    std::vector<AdRequest> requests_;
    std::vector<std::string> adUnitIds_;
};

} // namespace platform
