#pragma once
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAdEvents.h"

namespace platform {

// A full-screen ad between screens. Events reach the handlers through the main-thread queue.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // After this the ad shows nothing and raises no more events.
    virtual void Destroy() = 0;

    InterstitialAdEvents& Events() { return events_; }
    const std::string& AdUnitId() const { return adUnitId_; }

protected:
    InterstitialAd(std::string adUnitId, engine::MainThreadQueue& queue)
        : adUnitId_(std::move(adUnitId)), queue_(queue) {}

    // Queues one event; the handler in the slot at delivery time runs, unless the ad is gone.
    template <typename Raise>
    void Deliver(Raise raise) {
        std::weak_ptr<InterstitialAd> weak = weak_from_this();
        queue_.Post([weak, raise] {
            if (auto self = weak.lock(); self && !self->destroyed_) raise(self->events_);
        });
    }

    bool destroyed_ = false;

private:
    std::string adUnitId_;
    engine::MainThreadQueue& queue_;
    InterstitialAdEvents events_;
};

} // namespace platform
