/*
 * Drives the scripted ad SDKs and the house ad network through load, show and close, and checks
 * the order in which handlers hear of it. Events pass through a MainThreadQueue, so a test acts,
 * drains the queue and then compares the collected names or results. The scripted tests raise
 * closes and results by hand, while the HouseAds tests move a clock that the network reads through
 * a lambda. A last test covers the parsing of the house ad settings.
 */
#include "platform/ads/AutoAdOverlayPresenter.h"
#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseVidoraSdk.h"
#include "platform/links/RecordingUrlOpener.h"
#include "platform/ads/ScriptedAdMobSdk.h"
#include "platform/ads/ScriptedAdOverlayPresenter.h"
#include "platform/ads/ScriptedVidoraSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// Collects the names of the events as the handlers see them.
struct EventLog {
    std::vector<std::string> seen;

    // Each handler slot is assigned, so attaching again replaces the former lambda. The lambdas
    // hold this, so the log has to outlive the deliveries.
    void Attach(InterstitialAd& ad) {
        ad.Events().onAdLoaded = [this] { seen.push_back("loaded"); };
        ad.Events().onAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed:" + m); };
        ad.Events().onAdOpening = [this] { seen.push_back("opening"); };
        ad.Events().onAdClosed = [this] { seen.push_back("closed"); };
        ad.Events().onAdLeavingApplication = [this] { seen.push_back("left"); };
    }
    void Attach(RewardBasedVideoAd& ad) {
        ad.Events().onAdLoaded = [this] { seen.push_back("loaded"); };
        ad.Events().onAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed:" + m); };
        ad.Events().onAdOpening = [this] { seen.push_back("opening"); };
        ad.Events().onAdStarted = [this] { seen.push_back("started"); };
        ad.Events().onAdRewarded = [this](const AdReward& r) { seen.push_back("rewarded:" + r.type); };
        ad.Events().onAdClosed = [this] { seen.push_back("closed"); };
        ad.Events().onAdLeavingApplication = [this] { seen.push_back("left"); };
    }
};

TEST(ScriptedAdMobSdk, EventsArriveOnlyWhenTheQueueDrains) {
    engine::MainThreadQueue queue;
    ScriptedAdMobSdk sdk(queue);
    EventLog log;
    auto ad = sdk.CreateInterstitial("iad-1");
    log.Attach(*ad);
    ad->LoadAd(AdRequest().AddExtra("npa", "1"));
    // LoadAd fills the ad at once; it is the loaded event that waits for the queue.
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(log.seen.empty());
    queue.Drain();
    EXPECT_EQ(log.seen, std::vector<std::string>{"loaded"});
    EXPECT_EQ(sdk.Interstitials()[0]->Requests()[0].Extras().at("npa"), "1");

    ad->Show();
    sdk.Interstitials()[0]->EmitClosed();
    // The one entry is the earlier "loaded": opening and closed wait for the next drain.
    EXPECT_EQ(log.seen.size(), 1u);
    queue.Drain();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(ScriptedAdMobSdk, FailingFillAndDestroyedAds) {
    engine::MainThreadQueue queue;
    ScriptedAdMobSdk sdk(queue);
    sdk.SetInterstitialFill(false, "Network Error");
    EventLog log;
    auto ad = sdk.CreateInterstitial("iad-1");
    log.Attach(*ad);
    ad->LoadAd(AdRequest());
    // LoadAd has run but nothing has been drained, so Destroy must keep the pending failure out of
    // the log.
    ad->Destroy();
    queue.Drain();
    EXPECT_TRUE(log.seen.empty()); // destroyed before delivery: nothing arrives
    // A new ad with the same unit id is unaffected by the destroyed one and reports the failure
    // set above.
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
    EventLog log;
    log.Attach(*sdk.RewardBasedVideo());
    log.Attach(*sdk.RewardBasedVideo()); // a second Init subscribes again
    sdk.RewardBasedVideo()->LoadAd(AdRequest(), "rad-1");
    sdk.RewardBasedVideo()->Show();
    // Completing the video gives the reward and then the close. Load, show and completion share
    // one drain, so the log also shows that order is kept across calls.
    sdk.Rewarded().CompleteVideo({"coins", 5});
    queue.Drain();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "started", "rewarded:coins", "closed"}));
}

TEST(ScriptedVidoraSdk, ResultCallbackWaitsForTheMainLoop) {
    engine::MainThreadQueue queue;
    ScriptedVidoraSdk sdk(queue);
    sdk.Initialize("game-7");
    sdk.SetReady("rewardedVideo", true);
    EXPECT_TRUE(sdk.IsReady("rewardedVideo"));
    EXPECT_FALSE(sdk.IsReady("other"));
    std::vector<ShowResult> results;
    sdk.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    // Finish ends the pending show, yet its result stays out of results until the drain.
    EXPECT_TRUE(sdk.Finish(ShowResult::Skipped));
    EXPECT_TRUE(results.empty());
    queue.Drain();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    // The numeric values are pinned, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(ShowResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(ShowResult::Finished), 2);
}

// The house network on a hand-driven clock.
class HouseAds : public ::testing::Test {
protected:
    // A fill rate of 1 with a 500 ms delay makes loads predictable: not ready at 400 ms, ready at
    // 600 ms. The network is built last, after the settings it takes are in place.
    HouseAds() {
        config.fillRate = 1;
        config.loadDelayMs = 500;
        config.adSeconds = 3;
        config.link = "https://example.com/more";
        config.seed = 7;
        network = std::make_shared<HouseAdNetwork>(config, queue, presenter, &opener, [this] { return now; });
    }
    // The clock moves before the drain, so that timed work sees the new time. Events queued by
    // that work may need a further Drain, which is why several tests call it again.
    void Advance(int ms) {
        now += std::chrono::milliseconds(ms);
        queue.Drain();
    }

    HouseAdConfig config;
    engine::MainThreadQueue queue;
    AutoAdOverlayPresenter presenter;
    RecordingUrlOpener opener;
    // The network reads this through the lambda's captured this, so time stands still between
    // calls to Advance.
    MainThreadTimer::TimePoint now{};
    std::shared_ptr<HouseAdNetwork> network;
};

TEST_F(HouseAds, RewardedVideoLoadsAfterTheDelayAndRewardsAfterTheCountdown) {
    HouseAdMobSdk sdk(queue, network);
    EventLog log;
    log.Attach(*sdk.RewardBasedVideo());
    sdk.RewardBasedVideo()->LoadAd(AdRequest(), "rad");
    Advance(400);
    EXPECT_FALSE(sdk.RewardBasedVideo()->IsLoaded());
    Advance(200);
    EXPECT_TRUE(sdk.RewardBasedVideo()->IsLoaded());
    queue.Drain();
    sdk.RewardBasedVideo()->Show();
    EXPECT_TRUE(presenter.IsOpen());
    EXPECT_EQ(presenter.Content().format, "rewarded");
    EXPECT_EQ(presenter.Countdown(), 3);
    // 1500 ms holds one whole second, so 3 - 1 = 2 is shown. Another 1600 ms makes 3100 ms, past
    // the 3 second end.
    Advance(1500);
    EXPECT_EQ(presenter.Countdown(), 2);
    Advance(1600); // countdown reaches 0: the headless presenter closes
    queue.Drain();
    EXPECT_FALSE(presenter.IsOpen());
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "started", "rewarded:coins", "closed"}));
}

TEST_F(HouseAds, SkippedVideoClosesWithoutReward) {
    // This presenter skips the video by itself, so the show ends without the clock moving. No ad
    // is clicked in this test, hence the null opener below.
    AutoAdOverlayPresenter skipper(true);
    auto skipping = std::make_shared<HouseAdNetwork>(config, queue, skipper, nullptr, [this] { return now; });
    HouseVidoraSdk vidora(skipping);
    vidora.Initialize("game-7");
    // No load call is made: after Initialize, readiness comes with the 500 ms delay.
    EXPECT_FALSE(vidora.IsReady("rewardedVideo"));
    Advance(600);
    EXPECT_TRUE(vidora.IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    vidora.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    queue.Drain();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    // The first show used up the video, so with the clock unmoved this one must answer Failed
    // through its callback and not stay silent.
    vidora.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }}); // not reloaded yet
    queue.Drain();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed}));
}

TEST_F(HouseAds, NoFillReportsFailureAndClicksLeaveTheApplication) {
    config.fillRate = 0;
    // A second network is built from the changed settings; the fixture's own was set up with a
    // fill rate of 1.
    auto empty = std::make_shared<HouseAdNetwork>(config, queue, presenter, &opener, [this] { return now; });
    HouseAdMobSdk dry(queue, empty);
    EventLog log;
    auto ad = dry.CreateInterstitial("iad");
    log.Attach(*ad);
    ad->LoadAd(AdRequest());
    Advance(600);
    queue.Drain();
    EXPECT_EQ(log.seen, std::vector<std::string>{"failed:No fill"});
    // Showing an ad that did not fill must leave the overlay closed.
    ad->Show();
    EXPECT_FALSE(presenter.IsOpen());

    // A filled interstitial, clicked while on screen.
    ScriptedAdOverlayPresenter clicking;
    // The presses run in this order during the show, so "left" is logged before "closed".
    clicking.SetPressesOnShow({ScriptedAdOverlayPresenter::Press::Ad, ScriptedAdOverlayPresenter::Press::Close});
    // The values are positional, so a change to the field order of HouseAdConfig changes this
    // setup. This network fills within the 1 ms step below, where the fixture's needs 500 ms.
    auto full = std::make_shared<HouseAdNetwork>(HouseAdConfig{1, 0, 30, 3, "t", "https://example.com/more"}, queue, clicking,
                                                 &opener, [this] { return now; });
    HouseAdMobSdk sdk(queue, full);
    EventLog clicks;
    auto shown = sdk.CreateInterstitial("iad");
    clicks.Attach(*shown);
    shown->LoadAd(AdRequest());
    Advance(1);
    queue.Drain();
    shown->Show();
    queue.Drain();
    EXPECT_EQ(clicks.seen, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/more"});
    // One showing uses the ad up.
    EXPECT_FALSE(shown->IsLoaded());
    EXPECT_EQ(clicking.ShownCount(), 1);
    EXPECT_FALSE(clicking.IsOpen());
}

TEST(HouseAdConfig, ParsesItsFileAndSkipsBadLines) {
    // The comment, the unreadable number and the unknown key are passed over without stopping the
    // parse, as the seed on the last line still arrives. Spaces around the equals sign are
    // dropped, those inside the title stay.
    HouseAdConfig c = HouseAdConfig::Parse("# house ads\nfill_rate = 0.25\nload_delay_ms=10\nad_seconds=abc\n"
                                           "title = Try Trellune Gold\nbogus=1\nseed=3\n");
    EXPECT_DOUBLE_EQ(c.fillRate, 0.25);
    EXPECT_EQ(c.loadDelayMs, 10);
    EXPECT_EQ(c.adSeconds, HouseAdConfig{}.adSeconds);
    EXPECT_EQ(c.title, "Try Trellune Gold");
    EXPECT_EQ(c.seed, 3u);
    // A rate of 7 is not taken over: the field ends up equal to its default.
    EXPECT_DOUBLE_EQ(HouseAdConfig::Parse("fill_rate=7").fillRate, HouseAdConfig{}.fillRate);
}

} // namespace
