#pragma once
#include "platform/ads/HouseAdMode.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace platform {

// AdMob's rewarded video served by the house network: watched to the end it reports the
// rewarded event before closing; closed early it only closes.
class HouseRewardBasedVideoAd : public RewardBasedVideoAd {
public:
    HouseRewardBasedVideoAd(engine::MainThreadQueue& queue, std::shared_ptr<HouseAdNetwork> network,
                            HouseAdMode mode = HouseAdMode::Fill)
        : RewardBasedVideoAd(queue), network_(std::move(network)), mode_(mode) {}

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    const AdRequest& LastRequest() const { return lastRequest_; }

private:
    std::shared_ptr<HouseAdNetwork> network_;
    HouseAdMode mode_;
    AdRequest lastRequest_;
    bool loaded_ = false;
};

} // namespace platform
