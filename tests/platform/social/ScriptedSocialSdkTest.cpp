/*
 * Checks that the scripted social SDK gives the answers set beforehand, and only once the queue is
 * drained.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/social/ScriptedSocialSdk.h"

namespace {

using namespace platform;

TEST(ScriptedSocialSdk, ScriptedAnswersWaitForTheQueue) {
    engine::MainThreadQueue queue;
    ScriptedSocialSdk sdk(queue);
    sdk.SetInitSucceeds(false);
    int inits = 0;
    sdk.Init([&] { ++inits; });
    queue.Drain();
    // The callback runs even when the init fails, so callers learn the outcome from IsInitialized
    // and not from being called.
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.SetShareResult({false, "", "post-1"});
    std::string postId;
    sdk.ShareLink("https://x", "", "", "", [&](const ShareResult& r) { postId = r.postId; });
    EXPECT_EQ(postId, "");
    queue.Drain();
    EXPECT_EQ(postId, "post-1");
    EXPECT_EQ(sdk.SharedUrls(), std::vector<std::string>{"https://x"});
}

} // namespace
