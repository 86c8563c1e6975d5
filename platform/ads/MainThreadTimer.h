#pragma once
#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/MainThreadQueue.h"

namespace platform {

// Runs work on the main thread once a delay has passed, without a thread of its own: the check
// is re-queued each time the queue drains (once per frame) until it is due.
class MainThreadTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Now = std::function<TimePoint()>;

    explicit MainThreadTimer(engine::MainThreadQueue& queue, Now now = &std::chrono::steady_clock::now)
        : queue_(queue), now_(std::move(now)) {}

    TimePoint Current() const { return now_(); }
    // `work` runs at the first drain at or after the delay; `alive` going away cancels it.
    void After(std::chrono::milliseconds delay, std::weak_ptr<void> alive, std::function<void()> work);
    // Runs `tick` at every drain while it returns true.
    void EveryFrame(std::weak_ptr<void> alive, std::function<bool()> tick);

    engine::MainThreadQueue& Queue() { return queue_; }

private:
    engine::MainThreadQueue& queue_;
    Now now_;
};

} // namespace platform
