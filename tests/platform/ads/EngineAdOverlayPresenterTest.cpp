/*
 * Taps through the house ad overlay in an engine world and checks that its countdown, click and
 * close reach the screen and the callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/ads/EngineAdOverlayPresenter.h"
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

} // namespace
