/*
 * Checks that the local social SDK hands its answers to callbacks through the main thread queue,
 * so nothing arrives until the queue is drained. A scripted presenter stands in for the player's
 * choice in the share dialog.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/social/LocalSocialSdk.h"
#include "platform/social/ScriptedShareDialogPresenter.h"

namespace {

using namespace platform;

TEST(LocalSocialSdk, InitShareAndGraphCallbacksRunOnTheMainLoop) {
    engine::MainThreadQueue queue;
    ScriptedShareDialogPresenter presenter;
    LocalSocialSdk sdk(queue, presenter, "{\"data\":[{\"id\":\"1\"}]}");
    bool initDone = false;
    sdk.Init([&] { initDone = true; });
    EXPECT_FALSE(sdk.IsInitialized());
    queue.Drain();
    EXPECT_TRUE(initDone);
    EXPECT_TRUE(sdk.IsInitialized());

    std::vector<ShareResult> shares;
    sdk.ShareLink("https://play.google.com/store/apps/details?id=x", "", "", "",
                  [&](const ShareResult& r) { shares.push_back(r); });
    ASSERT_TRUE(presenter.IsOpen());
    EXPECT_EQ(presenter.Content().contentUrl, "https://play.google.com/store/apps/details?id=x");
    presenter.Press(true);
    // The button was pressed, but the result is still waiting in the queue.
    EXPECT_TRUE(shares.empty());
    queue.Drain();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].cancelled);
    EXPECT_EQ(shares[0].error, "");
    EXPECT_EQ(shares[0].postId, "");

    sdk.ShareLink("https://x", "", "", "", [&](const ShareResult& r) { shares.push_back(r); });
    presenter.Press(false);
    queue.Drain();
    // The list still holds the first share, so the newest result is the last one.
    EXPECT_TRUE(shares.back().cancelled);

    std::string graph;
    sdk.GraphApi("/me/likes/123", HttpMethod::Get, [&](const GraphResult& r) { graph = r.rawResult; });
    queue.Drain();
    // The answer is the text given to the constructor.
    EXPECT_EQ(graph, "{\"data\":[{\"id\":\"1\"}]}");

    sdk.LogInWithReadPermissions({"public_profile", "email", "user_friends"});
    // Login takes effect at once, without a drain.
    EXPECT_TRUE(sdk.IsLoggedIn());
}

} // namespace
