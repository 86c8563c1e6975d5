#pragma once
#include <atomic>

#include "engine/core/Routine.h"

namespace engine {

// Progress of a background scene load: 0 to 0.9 while the file is read and parsed on a worker
// thread (kRead once it is read, kReady once it is parsed and waits to be built), 1 once the
// scene is built on the main thread; isDone then. A timed routine can `co_await` it.
class AsyncOperation : public AsyncWaitable {
public:
    static constexpr float kRead = 0.3f;
    static constexpr float kParsed = 0.7f;
    static constexpr float kReady = 0.9f;

    float progress() const { return progress_.load(); }
    bool isDone() const override { return done_.load(); }
    bool failed() const { return failed_.load(); }

    void SetProgress(float p) { progress_.store(p); }
    void Finish(bool ok) {
        failed_.store(!ok);
        progress_.store(1.0f);
        done_.store(true);
    }

private:
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
};

} // namespace engine
