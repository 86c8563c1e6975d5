#pragma once
#include <set>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/ads/VidoraSdk.h"

namespace platform {

// Test double of Vidora: support and readiness are set by the test; a rewarded show waits until
// the test calls Finish(result), whose callback runs when the queue drains.
class ScriptedVidoraSdk : public VidoraSdk {
public:
    explicit ScriptedVidoraSdk(engine::MainThreadQueue& queue) : queue_(queue) {}

    void SetSupported(bool supported) { supported_ = supported; }
    void SetReady(const std::string& placementId, bool ready) {
        if (ready)
            ready_.insert(placementId);
        else
            ready_.erase(placementId);
    }

    bool IsSupported() const override { return supported_; }
    void Initialize(const std::string& gameId) override {
        initialized_ = true;
        gameIds_.push_back(gameId);
    }
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override { return ready_.count(placementId) > 0; }
    void Show() override { ++defaultShows_; }
    void Show(const std::string& placementId, ShowOptions options) override {
        shownPlacements_.push_back(placementId);
        waiting_.push_back(std::move(options.resultCallback));
    }

    // Reports the oldest waiting show's result; false when none waits.
    bool Finish(ShowResult result) {
        if (waiting_.empty()) return false;
        finished_ = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        Repeat(result);
        return true;
    }
    // Reports a result again for the show finished last, as a network that repeats its callback
    // does; false when no show has finished.
    bool Repeat(ShowResult result) {
        if (!finished_) return false;
        queue_.Post([callback = finished_, result] { callback(result); });
        return true;
    }

    const std::vector<std::string>& GameIds() const { return gameIds_; }
    const std::vector<std::string>& ShownPlacements() const { return shownPlacements_; }
    int DefaultShowCount() const { return defaultShows_; }

private:
    engine::MainThreadQueue& queue_;
    bool supported_ = true;
    bool initialized_ = false;
    std::set<std::string> ready_;
    std::vector<std::string> gameIds_;
    std::vector<std::string> shownPlacements_;
    std::vector<std::function<void(ShowResult)>> waiting_;
    std::function<void(ShowResult)> finished_;
    int defaultShows_ = 0;
};

} // namespace platform
