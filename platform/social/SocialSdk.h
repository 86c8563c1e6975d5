#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/social/GraphResult.h"
#include "platform/social/ShareResult.h"

namespace platform {

enum class HttpMethod { Get, Post, Delete };

// The social network (Facebook). Every callback runs on the main thread, from the queue.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Reports the app launch to the network.
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                           const std::string& photoUrl, std::function<void(const ShareResult&)> callback) = 0;
    virtual void GraphApi(const std::string& path, HttpMethod method,
                          std::function<void(const GraphResult&)> callback) = 0;
};

} // namespace platform
