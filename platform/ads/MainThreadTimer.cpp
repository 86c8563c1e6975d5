#include "platform/ads/MainThreadTimer.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// Live timers by number: a ticket still queued after its timer is gone finds nothing here,
// where a pointer would dangle.
struct LiveTimers {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, MainThreadTimer*> byId;
};

LiveTimers& Live() {
    static LiveTimers live;
    return live;
}

MainThreadTimer* Find(std::uint64_t id) {
    LiveTimers& live = Live();
    std::lock_guard lock(live.mutex);
    auto it = live.byId.find(id);
    return it == live.byId.end() ? nullptr : it->second;
}

std::atomic<std::uint64_t> gNextTimerId{1};

} // namespace

MainThreadTimer::MainThreadTimer(engine::MainThreadQueue& queue, Now now)
    : queue_(queue), now_(std::move(now)), id_(gNextTimerId.fetch_add(1)) {
    LiveTimers& live = Live();
    std::lock_guard lock(live.mutex);
    live.byId.emplace(id_, this);
}

MainThreadTimer::~MainThreadTimer() {
    LiveTimers& live = Live();
    std::lock_guard lock(live.mutex);
    live.byId.erase(id_);
}

void MainThreadTimer::After(std::chrono::milliseconds delay, std::weak_ptr<void> alive, std::function<void()> work) {
    TimePoint due = now_() + delay;
    EveryFrame(std::move(alive), [this, due, work = std::move(work)] {
        if (now_() < due) return true;
        work();
        return false;
    });
}

void MainThreadTimer::EveryFrame(std::weak_ptr<void> alive, std::function<bool()> tick) {
    const std::uint64_t ticket = nextTicket_++;
    waiting_.emplace(ticket, Waiting{std::move(alive), std::move(tick)});
    Requeue(ticket);
}

void MainThreadTimer::Requeue(std::uint64_t ticket) {
    // Two numbers fit the function's own storage: queuing allocates nothing.
    const std::uint64_t timer = id_;
    queue_.Post([timer, ticket] { Run(timer, ticket); });
}

void MainThreadTimer::Run(std::uint64_t timerId, std::uint64_t ticket) {
    MainThreadTimer* timer = Find(timerId);
    if (!timer) return;
    auto it = timer->waiting_.find(ticket);
    if (it == timer->waiting_.end()) return;
    if (it->second.alive.expired()) {
        timer->waiting_.erase(it);
        return;
    }
    // Held outside the table while it runs: the tick may add waits, or end the timer itself.
    std::function<bool()> tick = std::move(it->second.tick);
    const bool again = tick();
    timer = Find(timerId);
    if (!timer) return;
    it = timer->waiting_.find(ticket);
    if (it == timer->waiting_.end()) return;
    if (!again) {
        timer->waiting_.erase(it);
        return;
    }
    it->second.tick = std::move(tick);
    timer->Requeue(ticket);
}

} // namespace platform
