#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdEventLog.h"
#include "platform/ads/EngineAdOverlayPresenter.h"
#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/overlay/EngineOverlayTest.h"

namespace {

class EngineAdOverlayPresenterTest : public platformtest::EngineOverlayTest {
protected:
    // An absent label gives an empty string, so the comparison fails without dereferencing null.
    std::string CloseCaption() {
        engine::GameObject* close = world.Find("House Ad/Close/Label");
        return close ? close->GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(EngineAdOverlayPresenterTest, HouseAdShowsACountdownAndReportsCloseAndClick) {
    platform::EngineAdOverlayPresenter ad(world);
    int closes = 0, clicks = 0;
    ad.Show(
        {"AdMob", "rewarded", "Trellune Deluxe", 5}, [&] { ++closes; }, [&] { ++clicks; });
    world.Frame(1.0 / 60);
    EXPECT_EQ(CloseCaption(), "Close in 5");
    ad.SetCountdown(0);
    EXPECT_EQ(CloseCaption(), "Close");
    Tap(360, 540); // the ad card
    EXPECT_EQ(clicks, 1);
    Tap(360, 1110); // the close button near the bottom
    EXPECT_EQ(closes, 1);
    // The close tap is just reported through the callback; Close takes the overlay down, and it is
    // gone after the next frame.
    ad.Close();
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Find("House Ad"), nullptr);
    EXPECT_FALSE(ad.IsOpen());
}

// A rewarded video of the house network shown in a window: one that lasts no time is over at
// once, rewarded, with nothing left on screen, as the headless presenter has it; one that lasts is
// on screen until its close is pressed.
TEST_F(EngineAdOverlayPresenterTest, AdThatLastsNoTimeIsOverAtOnceInAWindow) {
    struct Case {
        int adSeconds;
        std::vector<std::string> seen; // after the show and a few frames
        bool onScreen;
    };
    const Case cases[] = {
        {0, {"loaded", "opening", "started", "rewarded:coins", "closed"}, false},
        {3, {"loaded", "opening", "started"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ad_seconds = " + std::to_string(c.adSeconds));
        platform::EngineAdOverlayPresenter presenter(world);
        platform::HouseAdConfig config;
        config.fillRate = 1;
        config.loadDelayMs = 0;
        config.adSeconds = c.adSeconds;
        config.seed = 7;
        auto network = std::make_shared<platform::HouseAdNetwork>(config, world.mainThread(), presenter);
        platform::HouseAdMobSdk sdk(world.mainThread(), network);
        platformtest::AdEventLog log;
        log.Attach(*sdk.RewardBasedVideo());
        sdk.RewardBasedVideo()->LoadAd(platform::AdRequest(), "rad");
        world.Frame(1.0 / 60);
        sdk.RewardBasedVideo()->Show();
        for (int frame = 0; frame < 3; ++frame) world.Frame(1.0 / 60);
        EXPECT_EQ(log.seen, c.seen);
        EXPECT_EQ(world.Find("House Ad") != nullptr, c.onScreen);
        EXPECT_EQ(presenter.IsOpen(), c.onScreen);
        presenter.Close();
        world.Frame(1.0 / 60);
    }
}

} // namespace
