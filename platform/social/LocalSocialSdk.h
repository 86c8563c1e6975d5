#pragma once
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "platform/social/ShareDialogPresenter.h"
#include "platform/social/SocialSdk.h"

namespace platform {

// Desktop social network: no server. Init and login succeed locally, a share goes through the
// local dialog (Share: success without post id; Cancel: cancelled), and graph requests are
// answered with a configured text.
class LocalSocialSdk : public SocialSdk {
public:
    LocalSocialSdk(engine::MainThreadQueue& queue, ShareDialogPresenter& presenter,
                   std::string graphAnswer = "{\"data\":[]}");

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string& photoUrl, std::function<void(const ShareResult&)> callback) override;
    void GraphApi(const std::string& path, HttpMethod method,
                  std::function<void(const GraphResult&)> callback) override;

    int ActivationCount() const { return activations_; }

private:
    engine::MainThreadQueue& queue_;
    ShareDialogPresenter& presenter_;
    std::string graphAnswer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool initialized_ = false;
    bool loggedIn_ = false;
    bool sharing_ = false;
    int activations_ = 0;
};

} // namespace platform
