/*
 * Base of the rewarded video: it holds the handlers and queues events to them, while derived
 * classes decide how to load and show.
 */
#pragma once
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/RewardBasedVideoAdEvents.h"

namespace platform {

// The network's single rewarded-video object. Events reach the handlers through the
// main-thread queue.
class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    RewardBasedVideoAdEvents& Events() { return events_; }

protected:
    explicit RewardBasedVideoAd(engine::MainThreadQueue& queue) : queue_(queue) {}

    // Handlers are looked up at delivery, so one assigned after queueing still runs. The object
    // must be owned by a shared_ptr; otherwise the weak pointer is empty and the event is dropped.
    template <typename Raise>
    void Deliver(Raise raise) {
        std::weak_ptr<RewardBasedVideoAd> weak = weak_from_this();
        queue_.Post([weak, raise] {
            if (auto self = weak.lock()) raise(self->events_);
        });
    }

private:
    engine::MainThreadQueue& queue_;
    RewardBasedVideoAdEvents events_;
};

} // namespace platform
