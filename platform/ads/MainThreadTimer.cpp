/*
 * Builds delays and per-frame ticks from one callable that posts a copy of itself back to the
 * queue for as long as its tick returns true.
 */
#include "platform/ads/MainThreadTimer.h"

namespace platform {

namespace {

struct Repeating {
    engine::MainThreadQueue* queue;
    std::weak_ptr<void> alive;
    std::function<bool()> tick;

    void operator()() const {
        // Checked before the tick, which may use what the owner held.
        if (alive.expired()) return;
        if (tick()) queue->Post(*this);
    }
};

} // namespace

void MainThreadTimer::After(std::chrono::milliseconds delay, std::weak_ptr<void> alive, std::function<void()> work) {
    TimePoint due = now_() + delay;
    Now now = now_;
    EveryFrame(std::move(alive), [due, now, work = std::move(work)] {
        if (now() < due) return true;
        work();
        return false;
    });
}

void MainThreadTimer::EveryFrame(std::weak_ptr<void> alive, std::function<bool()> tick) {
    queue_.Post(Repeating{&queue_, std::move(alive), std::move(tick)});
}

} // namespace platform
