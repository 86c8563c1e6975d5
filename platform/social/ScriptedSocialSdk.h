/*
 * Records what the code under test asks of the social network and answers with results set
 * beforehand. Calls are noted at once, while the answers wait in the queue, so a test can look at
 * the state between a request and its callback. Share and graph answers are fixed when the request
 * is made, but the outcome of an init is read when its queued step runs.
 */
#pragma once
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/social/SocialSdk.h"

namespace platform {

// Test double of the social network: init, share and graph answers are scripted and their
// callbacks run only when the queue drains.
class ScriptedSocialSdk : public SocialSdk {
public:
    explicit ScriptedSocialSdk(engine::MainThreadQueue& queue) : queue_(queue) {}

    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    // Sets the state directly, without a queue step or callback; an Init that completes later
    // overwrites it.
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetShareResult(ShareResult result) { shareResult_ = std::move(result); }
    void SetGraphResult(GraphResult result) { graphResult_ = std::move(result); }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override {
        // The queued step uses this object, so it must still exist when the queue drains.
        queue_.Post([this, onInitComplete] {
            // A scripted failure also resets a state that was true, and the callback runs either
            // way, so callers must check IsInitialized() in it.
            initialized_ = initSucceeds_;
            if (onInitComplete) onInitComplete();
        });
    }
    void ActivateApp() override { ++activations_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions) override {
        // Replaces the earlier list, so Permissions() shows the last login only, unlike the URL
        // and path lists, which grow with each call and keep duplicates.
        permissions_ = permissions;
        loggedIn_ = true;
    }
    bool IsLoggedIn() const override { return loggedIn_; }
    void ShareLink(const std::string& contentUrl, const std::string&, const std::string&, const std::string&,
                   std::function<void(const ShareResult&)> callback) override {
        sharedUrls_.push_back(contentUrl);
        // Copied now, so a SetShareResult made after this call affects later shares only; two
        // shares with a different result set before each get their own answers.
        ShareResult result = shareResult_;
        queue_.Post([callback, result] {
            if (callback) callback(result);
        });
    }
    void GraphApi(const std::string& path, HttpMethod, std::function<void(const GraphResult&)> callback) override {
        graphPaths_.push_back(path);
        // Same rule as for shares: the answer is the one set at the time of the request.
        GraphResult result = graphResult_;
        queue_.Post([callback, result] {
            if (callback) callback(result);
        });
    }

    int ActivationCount() const { return activations_; }
    const std::vector<std::string>& Permissions() const { return permissions_; }
    const std::vector<std::string>& SharedUrls() const { return sharedUrls_; }
    const std::vector<std::string>& GraphPaths() const { return graphPaths_; }

private:
    engine::MainThreadQueue& queue_;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    bool loggedIn_ = false;
    int activations_ = 0;
    ShareResult shareResult_;
    // Unless a test sets another, the answer is a successful one with an empty data list.
    GraphResult graphResult_{"{\"data\":[]}", false, ""};
    std::vector<std::string> permissions_;
    std::vector<std::string> sharedUrls_;
    std::vector<std::string> graphPaths_;
};

} // namespace platform
