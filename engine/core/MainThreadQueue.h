#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Callbacks posted from any thread; the frame loop runs them on the main thread at the start
// of each frame, in posting order. Work posted while the queue drains waits for the next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace engine
