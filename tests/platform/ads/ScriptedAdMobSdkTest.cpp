/*
 * Checks the scripted AdMob SDK, whose ads are filled, closed and rewarded as the test directs.
 * LoadAd takes effect at once, but the events wait in the queue until Drain, so a test can look at
 * the state in between. Interstitials() and Rewarded() reach the scripted side, where requests are
 * read and closes raised.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ads/AdEventLog.h"
#include "platform/ads/ScriptedAdMobSdk.h"

namespace {

using namespace platform;
using platformtest::AdEventLog;

TEST(ScriptedAdMobSdk, EventsArriveOnlyWhenTheQueueDrains) {
    engine::MainThreadQueue queue;
    ScriptedAdMobSdk sdk(queue);
    AdEventLog log;
    auto ad = sdk.CreateInterstitial("iad-1");
    log.Attach(*ad);
    ad->LoadAd(AdRequest().AddExtra("npa", "1"));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(log.seen.empty());
    queue.Drain();
    EXPECT_EQ(log.seen, std::vector<std::string>{"loaded"});
    EXPECT_EQ(sdk.Interstitials()[0]->Requests()[0].Extras().at("npa"), "1");

    ad->Show();
    sdk.Interstitials()[0]->EmitClosed();
    // Neither opening nor closed has been delivered yet; the one entry is the earlier "loaded".
    EXPECT_EQ(log.seen.size(), 1u);
    queue.Drain();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(ScriptedAdMobSdk, FailingFillAndDestroyedAds) {
    engine::MainThreadQueue queue;
    ScriptedAdMobSdk sdk(queue);
    sdk.SetInterstitialFill(false, "Network Error");
    AdEventLog log;
    auto ad = sdk.CreateInterstitial("iad-1");
    log.Attach(*ad);
    ad->LoadAd(AdRequest());
    // Destroy comes between the load and its delivery, so the pending failure must be dropped.
    ad->Destroy();
    queue.Drain();
    EXPECT_TRUE(log.seen.empty()); // destroyed before delivery: nothing arrives
    auto second = sdk.CreateInterstitial("iad-1");
    log.Attach(*second);
    second->LoadAd(AdRequest());
    queue.Drain();
    EXPECT_EQ(log.seen, std::vector<std::string>{"failed:Network Error"});
}

TEST(ScriptedAdMobSdk, RewardedVideoIsOneObjectAndResubscribingHandlesOnce) {
    engine::MainThreadQueue queue;
    ScriptedAdMobSdk sdk(queue);
    EXPECT_EQ(sdk.RewardBasedVideo(), sdk.RewardBasedVideo());
    AdEventLog log;
    log.Attach(*sdk.RewardBasedVideo());
    log.Attach(*sdk.RewardBasedVideo()); // a second Init subscribes again
    sdk.RewardBasedVideo()->LoadAd(AdRequest(), "rad-1");
    sdk.RewardBasedVideo()->Show();
    // Raises the reward and then the close; the 5 does not show in the log, which keeps the type
    // alone.
    sdk.Rewarded().CompleteVideo({"coins", 5});
    queue.Drain();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "started", "rewarded:coins", "closed"}));
}

} // namespace
