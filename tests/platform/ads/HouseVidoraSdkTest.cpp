/*
 * Checks that a skipped house video reports Skipped, and that a show right after it reports
 * Failed.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/ads/HouseAdTest.h"
#include "platform/ads/HouseVidoraSdk.h"

namespace {

using namespace platform;

using HouseVidoraSdkTest = platformtest::HouseAdTest;

TEST_F(HouseVidoraSdkTest, SkippedVideoClosesWithoutReward) {
    AutoAdOverlayPresenter skipper(true);
    auto skipping = std::make_shared<HouseAdNetwork>(config, queue, skipper, nullptr, [this] { return now; });
    HouseVidoraSdk vidora(skipping);
    vidora.Initialize("game-7");
    // Initialize was called, but the clock has not reached the 500 ms delay.
    EXPECT_FALSE(vidora.IsReady("rewardedVideo"));
    Advance(600);
    EXPECT_TRUE(vidora.IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    vidora.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    // The skipper ends the show by itself, so a drain without a clock step is enough to get the
    // result.
    queue.Drain();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    vidora.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }}); // not reloaded yet
    queue.Drain();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed}));
}

} // namespace
