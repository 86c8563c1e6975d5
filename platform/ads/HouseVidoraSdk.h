#pragma once
#include "platform/ads/HouseAdMode.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/VidoraSdk.h"

namespace platform {

// Desktop Vidora: after Initialize it keeps one house ad loaded (retrying after no fill),
// which any placement may show. Watched to the end: Finished; closed early: Skipped.
class HouseVidoraSdk : public VidoraSdk {
public:
    explicit HouseVidoraSdk(std::shared_ptr<HouseAdNetwork> network, HouseAdMode mode = HouseAdMode::Fill);

    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    void Show() override;
    void Show(const std::string& placementId, ShowOptions options) override;

private:
    struct State {
        bool ready = false;
    };
    void Load();
    bool Play(const std::string& format, std::function<void(ShowResult)> result);

    std::shared_ptr<HouseAdNetwork> network_;
    HouseAdMode mode_;
    std::shared_ptr<State> state_;
    bool initialized_ = false;
};

} // namespace platform
