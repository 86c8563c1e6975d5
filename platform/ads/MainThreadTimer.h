#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/MainThreadQueue.h"

namespace platform {

// Runs work on the main thread once a delay has passed, without a thread of its own: the check
// is re-queued each time the queue drains (once per frame) until it is due. A wait is kept here
// and only a small ticket goes through the queue, so waiting frames allocate nothing. Use it on
// the main thread; destroying the timer drops what still waits. What waits is owned by the timer,
// so it must not hold the timer's owner by a strong reference.
class MainThreadTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Now = std::function<TimePoint()>;

    explicit MainThreadTimer(engine::MainThreadQueue& queue, Now now = &std::chrono::steady_clock::now);
    ~MainThreadTimer();
    MainThreadTimer(const MainThreadTimer&) = delete;
    MainThreadTimer& operator=(const MainThreadTimer&) = delete;

    TimePoint Current() const { return now_(); }
    // `work` runs at the first drain at or after the delay; `alive` going away cancels it.
    void After(std::chrono::milliseconds delay, std::weak_ptr<void> alive, std::function<void()> work);
    // Runs `tick` at every drain while it returns true.
    void EveryFrame(std::weak_ptr<void> alive, std::function<bool()> tick);

    engine::MainThreadQueue& Queue() { return queue_; }

private:
    struct Waiting {
        std::weak_ptr<void> alive;
        std::function<bool()> tick;
    };
    // The queued ticket: the timer by its number (it may be gone by then) and the wait.
    static void Run(std::uint64_t timer, std::uint64_t ticket);
    void Requeue(std::uint64_t ticket);

    engine::MainThreadQueue& queue_;
    Now now_;
    std::uint64_t id_;
    std::uint64_t nextTicket_ = 0;
    std::unordered_map<std::uint64_t, Waiting> waiting_;
};

} // namespace platform
