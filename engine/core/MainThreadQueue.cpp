/*
 * Collects callbacks under a lock and runs them outside it, so a callback can call Post without
 * deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    int n = 0;
    for (auto& work : running_) {
        // An empty function is skipped but still counted.
        if (work) work();
        ++n;
    }
    running_.clear();
    return n;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace engine
