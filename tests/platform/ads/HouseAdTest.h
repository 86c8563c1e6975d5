/*
 * Gives the house ad tests a network that fills after 500 ms on a clock that they move themselves.
 */
#pragma once
#include <gtest/gtest.h>
#include <memory>

#include "platform/ads/AutoAdOverlayPresenter.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/links/RecordingUrlOpener.h"

namespace platformtest {

// The house network on a hand-driven clock.
class HouseAdTest : public ::testing::Test {
protected:
    HouseAdTest() {
        config.fillRate = 1;
        config.loadDelayMs = 500;
        config.adSeconds = 3;
        config.link = "https://example.com/more";
        config.seed = 7;
        // Built after the settings are in place; its clock lambda reads now through this, so time
        // moves with Advance.
        network = std::make_shared<platform::HouseAdNetwork>(config, queue, presenter, &opener, [this] { return now; });
    }
    void Advance(int ms) {
        // Time moves first, so work run by the drain sees the new time.
        now += std::chrono::milliseconds(ms);
        queue.Drain();
    }

    platform::HouseAdConfig config;
    engine::MainThreadQueue queue;
    platform::AutoAdOverlayPresenter presenter;
    platform::RecordingUrlOpener opener;
    platform::MainThreadTimer::TimePoint now{};
    std::shared_ptr<platform::HouseAdNetwork> network;
};

} // namespace platformtest
