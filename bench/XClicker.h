#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

// Clicks a point of the screen from its own X connection (XTest), at random gaps of 130 to 230
// ms, and keeps the steady-clock second each press was sent. The first click comes 1.5 s after
// Start; `presses` more follow it.
class XClicker {
public:
    ~XClicker() { Join(); }
    void Start(int x, int y, int presses);
    void Join();
    std::vector<double> Sent();
    bool done() const { return done_; }
    bool failed() const { return failed_; }

private:
    void Run(int x, int y, int presses);

    std::thread thread_;
    std::mutex mutex_;
    std::vector<double> sent_;
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
};

} // namespace bench
