#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/ads/MainThreadTimer.h"

namespace {

using namespace std::chrono_literals;
using platform::MainThreadTimer;

class MainThreadTimerTest : public ::testing::Test {
protected:
    std::unique_ptr<MainThreadTimer> MakeTimer() {
        return std::make_unique<MainThreadTimer>(queue, [this] { return now; });
    }
    void Frame(std::chrono::milliseconds step = 0ms) {
        now += step;
        queue.Drain();
    }

    engine::MainThreadQueue queue;
    MainThreadTimer::TimePoint now{};
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<std::string> ran;
};

// Each wait keeps its own place in the queue, among the other work posted there, and work added
// while the queue drains waits for the next drain, as with work posted directly.
TEST_F(MainThreadTimerTest, WaitsKeepTheirPlaceAmongOtherQueuedWork) {
    auto timer = MakeTimer();
    timer->After(0ms, alive, [this] { ran.push_back("first wait"); });
    queue.Post([this] { ran.push_back("posted"); });
    timer->After(0ms, alive, [this] { ran.push_back("second wait"); });
    queue.Post([&] {
        ran.push_back("posted last");
        timer->After(0ms, alive, [this] { ran.push_back("added while draining"); });
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first wait", "posted", "second wait", "posted last"}));
    Frame();
    EXPECT_EQ(ran.back(), "added while draining");
    EXPECT_TRUE(queue.Empty());
}

TEST_F(MainThreadTimerTest, WorkRunsOnceAtTheFirstDrainAtOrAfterItsDelay) {
    auto timer = MakeTimer();
    int runs = 0;
    timer->After(500ms, alive, [&] { ++runs; });
    Frame(499ms);
    EXPECT_EQ(runs, 0);
    Frame(1ms);
    EXPECT_EQ(runs, 1);
    Frame(1000ms);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queue.Empty());
}

TEST_F(MainThreadTimerTest, EveryFrameTicksUntilItAnswersFalseOrItsOwnerGoes) {
    auto timer = MakeTimer();
    int counted = 0, owned = 0;
    timer->EveryFrame(alive, [&] { return ++counted < 3; });
    auto owner = std::make_shared<int>(0);
    timer->EveryFrame(owner, [&] {
        ++owned;
        return true;
    });
    for (int i = 0; i < 5; ++i) {
        if (i == 2) owner.reset();
        Frame(16ms);
    }
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(owned, 2);
    EXPECT_TRUE(queue.Empty());
}

// A ticket still in the queue when its timer is gone finds nothing to run (under the address
// checks a dangling timer would show here), and a tick may end its own timer.
TEST_F(MainThreadTimerTest, ATimerGoneWhileItsWaitsAreQueuedRunsNothing) {
    auto timer = MakeTimer();
    int runs = 0;
    timer->After(0ms, alive, [&] { ++runs; });
    timer->EveryFrame(alive, [&] {
        ++runs;
        return true;
    });
    timer.reset();
    Frame();
    EXPECT_EQ(runs, 0);

    timer = MakeTimer();
    timer->EveryFrame(alive, [&] {
        ++runs;
        timer.reset();
        return true;
    });
    Frame();
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer);
    EXPECT_TRUE(queue.Empty());
}

} // namespace
