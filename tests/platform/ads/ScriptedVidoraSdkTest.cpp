/*
 * Checks that a scripted video's result reaches the callback at the next drain, not inside Finish.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/ads/ScriptedVidoraSdk.h"

namespace {

using namespace platform;

TEST(ScriptedVidoraSdk, ResultCallbackWaitsForTheMainLoop) {
    engine::MainThreadQueue queue;
    ScriptedVidoraSdk sdk(queue);
    sdk.Initialize("game-7");
    sdk.SetReady("rewardedVideo", true);
    EXPECT_TRUE(sdk.IsReady("rewardedVideo"));
    // Readiness is kept per placement id.
    EXPECT_FALSE(sdk.IsReady("other"));
    std::vector<ShowResult> results;
    sdk.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    EXPECT_TRUE(sdk.Finish(ShowResult::Skipped));
    EXPECT_TRUE(results.empty());
    queue.Drain();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    // Pins the enum's numbers, so a renumbering shows up here.
    EXPECT_EQ(static_cast<int>(ShowResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(ShowResult::Finished), 2);
}

} // namespace
