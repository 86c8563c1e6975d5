/*
 * Runs the house AdMob SDK from load request to close, with time moved by hand. Advance moves the
 * fixture's clock and drains the queue once, and a further Drain delivers events that the timed
 * work queued. The presenter decides how a show ends: the fixture's closes itself at the end of
 * the countdown, while the scripted one presses what the test tells it to.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ads/AdEventLog.h"
#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdTest.h"
#include "platform/ads/ScriptedAdOverlayPresenter.h"

namespace {

using namespace platform;
using platformtest::AdEventLog;

using HouseAdMobSdkTest = platformtest::HouseAdTest;

TEST_F(HouseAdMobSdkTest, RewardedVideoLoadsAfterTheDelayAndRewardsAfterTheCountdown) {
    HouseAdMobSdk sdk(queue, network);
    AdEventLog log;
    log.Attach(*sdk.RewardBasedVideo());
    sdk.RewardBasedVideo()->LoadAd(AdRequest(), "rad");
    Advance(400);
    // The fixture's delay is 500 ms: 400 ms is too early, and 400 + 200 = 600 ms is enough.
    EXPECT_FALSE(sdk.RewardBasedVideo()->IsLoaded());
    Advance(200);
    EXPECT_TRUE(sdk.RewardBasedVideo()->IsLoaded());
    queue.Drain();
    sdk.RewardBasedVideo()->Show();
    EXPECT_TRUE(presenter.IsOpen());
    EXPECT_EQ(presenter.Content().format, "rewarded");
    EXPECT_EQ(presenter.Countdown(), 3);
    Advance(1500);
    // After 1500 ms one full second of the 3 has passed, leaving 2; the next step brings the total
    // to 3100 ms.
    EXPECT_EQ(presenter.Countdown(), 2);
    Advance(1600); // countdown reaches 0: the headless presenter closes
    queue.Drain();
    EXPECT_FALSE(presenter.IsOpen());
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "started", "rewarded:coins", "closed"}));
}

TEST_F(HouseAdMobSdkTest, NoFillReportsFailureAndClicksLeaveTheApplication) {
    config.fillRate = 0;
    // The new network takes the changed rate of 0; the fixture's was set up with 1.
    auto empty = std::make_shared<HouseAdNetwork>(config, queue, presenter, &opener, [this] { return now; });
    HouseAdMobSdk dry(queue, empty);
    AdEventLog log;
    auto ad = dry.CreateInterstitial("iad");
    log.Attach(*ad);
    ad->LoadAd(AdRequest());
    Advance(600);
    queue.Drain();
    EXPECT_EQ(log.seen, std::vector<std::string>{"failed:No fill"});
    ad->Show();
    EXPECT_FALSE(presenter.IsOpen());

    // A filled interstitial, clicked while on screen.
    ScriptedAdOverlayPresenter clicking;
    clicking.SetPressesOnShow({ScriptedAdOverlayPresenter::Press::Ad, ScriptedAdOverlayPresenter::Press::Close});
    // Positional values in HouseAdConfig's field order. This ad is ready after the 1 ms step
    // below.
    auto full = std::make_shared<HouseAdNetwork>(HouseAdConfig{1, 0, 30, 3, "t", "https://example.com/more"}, queue,
                                                 clicking, &opener, [this] { return now; });
    HouseAdMobSdk sdk(queue, full);
    AdEventLog clicks;
    auto shown = sdk.CreateInterstitial("iad");
    clicks.Attach(*shown);
    shown->LoadAd(AdRequest());
    Advance(1);
    queue.Drain();
    shown->Show();
    queue.Drain();
    EXPECT_EQ(clicks.seen, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/more"});
    // A shown ad is used up and no longer counts as loaded.
    EXPECT_FALSE(shown->IsLoaded());
    EXPECT_EQ(clicking.ShownCount(), 1);
    EXPECT_FALSE(clicking.IsOpen());
}

TEST_F(HouseAdMobSdkTest, ARewardedVideoClosedEarlyPaysNothingAndAClickLeavesTheApplication) {
    ScriptedAdOverlayPresenter player;
    auto watched = std::make_shared<HouseAdNetwork>(config, queue, player, &opener, [this] { return now; });
    HouseAdMobSdk sdk(queue, watched);
    AdEventLog log;
    log.Attach(*sdk.RewardBasedVideo());
    sdk.RewardBasedVideo()->LoadAd(AdRequest(), "rad");
    Advance(600);
    sdk.RewardBasedVideo()->Show();
    ASSERT_TRUE(player.IsOpen());
    EXPECT_EQ(player.Content().network, "AdMob");
    Advance(1200);
    // 1200 ms into the 3 second video one second is gone, so closing now comes before the reward
    // is earned.
    EXPECT_EQ(player.Countdown(), 2);
    // The click leaves the video on screen, so the close press that follows still has something to
    // act on.
    EXPECT_TRUE(player.PressAd());
    EXPECT_TRUE(player.PressClose());
    queue.Drain();
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.PressClose()) << "nothing left on screen";
    EXPECT_EQ(log.seen, (std::vector<std::string>{"loaded", "opening", "started", "left", "closed"}));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/more"});
}

} // namespace
