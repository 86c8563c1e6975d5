/*
 * Presses the gold offers on the menu, fail and complete screens and checks the reward passed to
 * the owning screen, the notice shown and when an offer hides or returns. Offers 0 and 1 are
 * videos that set a reward code and pay once the video is completed, 2 is the rating, which pays
 * at the press, and 3 is the like. Gold() fetches the offer menu of a screen, and Probe() tells
 * what that screen received.
 */
#include "game/flow/GameManager.h"
#include "game/monetization/MonetizationTest.h"
#include "game/progression/GoldMenuEventListner.h"

namespace {

using engine::LogLevel;

class GoldMenuEventListnerTest : public montest::MonetizationTest {
protected:
    game::GoldMenuEventListner* Gold(const std::string& screen) {
        return world->Find(screen + "/Gold")->GetComponent<game::GoldMenuEventListner>();
    }
};

// From 300 gold the first offer goes, at 100 or less it comes back, and between the two it stays
// as the last check left it.
TEST_F(GoldMenuEventListnerTest, FirstOfferFollowsTheGoldBands) {
    prefs->totalCoins = 100;
    OpenHost("Menu", "Gold");
    game::GoldMenuEventListner* gold = Gold("Menu");
    struct Step {
        int coins;
        bool shown;
    };
    // The order matters, as 200 gold is expected to give both results: shown after 100, hidden
    // after 300. 101 and 299 lie just inside the band and must change nothing.
    for (const Step s : {Step{100, true}, Step{200, true}, Step{300, false}, Step{200, false}, Step{101, false},
                         Step{100, true}, Step{299, true}}) {
        SCOPED_TRACE(s.coins);
        prefs->totalCoins = s.coins;
        gold->CheckGoldFirstButton();
        EXPECT_EQ(OfferShown("Menu/Gold", 0), s.shown);
    }
}

TEST_F(GoldMenuEventListnerTest, VideoOffersSetTheirRewardCodes) {
    prefs->currentLevel = 3;
    AdsReady();
    OpenHost("Menu", "Gold");
    struct Case {
        int offer;
        int code;
        int gold;
    };
    for (const Case c : {Case{0, 1, 50}, Case{1, 2, 250}}) {
        SCOPED_TRACE(c.offer);
        // The probe adds up what it receives, so the second video is measured from the first one's
        // 50: 300 - 50 = 250.
        const int before = Probe("Menu")->coins;
        // Reset before each press, so that the second video also comes from AdMob, which has to be
        // loaded again as well.
        game::AdsManager::Instance()->adMob_RAdShown = false; // AdMob's turn
        adMob().Rewarded().SetLoaded(true);
        Tap("Menu/Gold/Panel/Offer" + std::to_string(c.offer));
        EXPECT_EQ(game::AdsManager::rewardNum, c.code);
        adMob().Rewarded().CompleteVideo();
        Frames(1);
        EXPECT_EQ(Probe("Menu")->coins - before, c.gold);
    }
}

TEST_F(GoldMenuEventListnerTest, RatingPaysAtOnceEvenOfflineAndHidesTheOfferForAWeek) {
    // 40 + 300 = 340, enough to cross the limit of 300, so the rating reward also hides the first
    // offer.
    prefs->totalCoins = 40;
    OpenHost("Fail");
    SetOnline(false);
    Tap("Fail/Gold/Panel/Offer2");
    EXPECT_EQ(links().Opened(), std::vector<std::string>{box->constants->RateAndroidUrl});
    EXPECT_EQ(Probe("Fail")->coins, 300);
    EXPECT_TRUE(Gold("Fail")->hasRated);
    EXPECT_FALSE(OfferShown("Fail/Gold", 2));
    EXPECT_FALSE(OfferShown("Fail/Gold", 0)) << "340 gold: the first offer goes";
    const platform::DateTime weekLater = clock().Now().AddDays(7);
    EXPECT_EQ(flow->rateTime, weekLater);
    EXPECT_EQ(StoredText("RateTime"), weekLater.ToStorageText());
    EXPECT_EQ(services->preferences->GetInt("TotalCoins", -1), 340);
    // The gates are read every time the menu is enabled.
    for (double days : {6.99, 7.01}) {
        // 6.99 - 7 is -0.01 days, about 14 minutes before the week is up; 7.01 is as long after
        // it.
        clock().Set(weekLater.AddDays(days - 7));
        // Switching the page off and on enables the menu again, so the same screen can be used for
        // both times.
        SetPageActive("Fail", "Gold", false);
        SetPageActive("Fail", "Gold", true);
        EXPECT_EQ(OfferShown("Fail/Gold", 2), days > 7) << days;
    }
}

TEST_F(GoldMenuEventListnerTest, OfflineVideosAndLikeTakeTheConnectionPath) {
    // Offer 2 is left out, because the rating pays even without a connection.
    for (int offer : {0, 1, 3}) {
        SCOPED_TRACE(offer);
        Restart();
        OpenHost("Complete", "Gold");
        SetOnline(false);
        engine::LogCapture logs;
        Tap("Complete/Gold/Panel/Offer" + std::to_string(offer));
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "Error. Check internet connection!"));
        EXPECT_EQ(Probe("Complete")->shown, "no connection");
        EXPECT_EQ(Probe("Complete")->coins, 0);
        EXPECT_TRUE(links().Opened().empty());
    }
}

TEST_F(GoldMenuEventListnerTest, VideoOfferWithoutAVideoShowsTheNoVideoNotice) {
    OpenHost("Fail");
    Tap("Fail/Gold/Panel/Offer1");
    EXPECT_EQ(Probe("Fail")->shown, "no video");
}

} // namespace
