#include <climits>

#include "engine/core/Log.h"
#include "game/flow/FlowTest.h"
#include "platform/clock/DateTime.h"
#include "support/TimeZone.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

constexpr double kFrame = 0.25; // exact in binary, so whole seconds add up exactly

class RechargeTest : public flowtest::FlowTest {
protected:
    void Prefill() override {
        if (storedCubes) services->preferences->SetInt("TotalCubes", *storedCubes);
    }
    // Game time and the wall clock move on together, one frame at a time.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            clock().AdvanceSeconds(kFrame);
            Frames(1, kFrame);
        }
    }
    // A death as the cube's handler reports it: one cube less, then the recharge.
    void Death() {
        if (prefs->totalCubes > 0) --prefs->totalCubes;
        flow->StartRecharge();
    }
    void Away(double seconds) {
        world->SendApplicationFocus(false);
        clock().AdvanceSeconds(seconds);
        world->SendApplicationFocus(true);
    }
    std::optional<int> storedCubes;
};

TEST_F(RechargeTest, ADeathFromFullTakesSixtySecondsToComeBack) {
    LogCapture logs;
    const platform::DateTime start = clock().Now();
    Death();
    EXPECT_TRUE(flow->canRecharge);
    EXPECT_EQ(flow->rechargeTime, start.AddSeconds(60));
    Wait(59.75);
    EXPECT_EQ(prefs->totalCubes, 14);
    Wait(0.25);
    EXPECT_EQ(prefs->totalCubes, 15);
    EXPECT_FALSE(flow->canRecharge);
    EXPECT_EQ(flow->rechargeStartedSeconds, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, ">>DATETIME(NOW) > " + clock().Now().ToString()));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, ">>RechargeTime > " + start.AddSeconds(60).ToString()));
    Wait(120);
    EXPECT_EQ(prefs->totalCubes, 15);
}

TEST_F(RechargeTest, ASecondDeathDoesNotRestartTheWait) {
    Death();
    Wait(10);
    Death();
    EXPECT_EQ(prefs->totalCubes, 13);
    Wait(50);
    EXPECT_EQ(prefs->totalCubes, 14);
    EXPECT_TRUE(flow->canRecharge);
    Wait(59.75);
    EXPECT_EQ(prefs->totalCubes, 14);
    Wait(0.25);
    EXPECT_EQ(prefs->totalCubes, 15);
    EXPECT_FALSE(flow->canRecharge);
}

TEST_F(RechargeTest, FullCubesStartNoWait) {
    flow->StartRecharge();
    EXPECT_FALSE(flow->canRecharge);
}

TEST_F(RechargeTest, FocusLossSchedulesTheReminderAndStoresTheDueTime) {
    LogCapture logs;
    Death();
    Death();
    Wait(20);
    EXPECT_EQ(flow->rechargeStartedSeconds, 20);
    world->SendApplicationFocus(false);
    ASSERT_EQ(notifications().Pending().size(), 1u);
    const platform::Notification n = notifications().Pending().front();
    EXPECT_EQ(n.delaySeconds, 60 * 2 - 20);
    EXPECT_EQ(n.title, "Trellune");
    EXPECT_EQ(n.message, "Cubes has been recharged");
    EXPECT_EQ(n.ticker, "Lets Play Again");
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.smallIcon, platform::NotificationService::kHeartIcon);
    EXPECT_FLOAT_EQ(n.smallIconColor.r, 0.0f);
    EXPECT_FLOAT_EQ(n.smallIconColor.g, 0.5f);
    EXPECT_FLOAT_EQ(n.smallIconColor.b, 0.0f);
    EXPECT_FLOAT_EQ(n.smallIconColor.a, 1.0f);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_GE(n.id, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Recharge Time Saved!"));
    EXPECT_EQ(services->preferences->GetString("RechargeTime", ""), flow->rechargeTime.ToStorageText());
    EXPECT_EQ(services->preferences->GetInt("TotalCubes", 0), 13);

    // Back: the reminder is cancelled.
    world->SendApplicationFocus(true);
    EXPECT_TRUE(notifications().Pending().empty());
}

TEST_F(RechargeTest, ComingBackGrantsTheCubesThatFellDue) {
    struct Case {
        double away;
        int cubes;
        bool running;
    };
    for (const Case c : {Case{30, 13, true}, Case{60, 13, true}, Case{75, 14, true}, Case{120, 14, true},
                         Case{150, 15, false}, Case{1000, 15, false}}) {
        SCOPED_TRACE(c.away);
        Restart();
        Death();
        Death();
        Away(c.away);
        EXPECT_EQ(prefs->totalCubes, c.cubes);
        EXPECT_EQ(flow->canRecharge, c.running);
        // A due time that is exactly now has not passed: the timer grants it, not the catch-up.
        // Nothing more comes once the cubes are full; a running wait ends on its stored due time.
        const platform::DateTime due = flow->rechargeTime;
        Wait(due.SecondsSince(clock().Now()) - 0.25);
        EXPECT_EQ(prefs->totalCubes, c.cubes);
        Wait(0.5);
        EXPECT_EQ(prefs->totalCubes, c.running ? c.cubes + 1 : 15);
    }
}

TEST_F(RechargeTest, AFreshRunGrantsEveryMissingCubeAtItsFirstFocus) {
    storedCubes = 9;
    Restart();
    EXPECT_EQ(prefs->totalCubes, 9);
    world->SendApplicationFocus(true);
    EXPECT_EQ(prefs->totalCubes, 15);
    EXPECT_FALSE(flow->canRecharge);
}

TEST_F(RechargeTest, FullCubesScheduleNoReminderButSaveTheProfile) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit);
        Restart();
        prefs->totalCoins = 40;
        if (quit)
            world->SendApplicationQuit();
        else
            world->SendApplicationFocus(false);
        EXPECT_TRUE(notifications().Pending().empty());
        EXPECT_FALSE(services->preferences->HasKey("RechargeTime"));
        EXPECT_EQ(services->preferences->GetInt("TotalCoins", 0), 40);
    }
}

TEST_F(RechargeTest, ADueCubeDuringARunGoesToTheProfile) {
    EnterLevel(0);
    Death();
    Wait(60);
    EXPECT_EQ(prefs->totalCubes, 15);
}

// A due cube is credited through the first live screen that shows the totals, in the order main
// menu, level fail, level complete; with none, straight to the profile.
TEST_F(RechargeTest, ADueCubeGoesToTheFirstLiveScreen) {
    struct Case {
        std::vector<const char*> live;
        const char* credited;
    };
    const Case cases[] = {{{"Complete", "Fail", "Menu"}, "Menu"},
                          {{"Complete", "Fail"}, "Fail"},
                          {{"Complete"}, "Complete"},
                          {{}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credited ? c.credited : "none");
        Restart();
        LoadTotals();
        for (const char* root : c.live) Root(root)->SetActive(true);
        Death();
        Wait(60);
        EXPECT_EQ(prefs->totalCubes, 15);
        for (const char* probe : {"Menu", "Menu/Fail", "Complete", "Fail"})
            EXPECT_EQ(Probe(probe)->cubes, c.credited && std::string(c.credited) == probe ? 1 : 0) << probe;
    }
}

// The night the clocks go back. A death at `deathUtc` makes the next cube due 60 s later; the
// game is away until `backUtc`, the clock moving as a real one does, across the switch.
TEST_F(RechargeTest, ADueTimeNearTheAutumnSwitchKeepsItsInstant) {
    using platform::DateTime;
    using platform::DateTimeKind;
    struct Case {
        const char* zone;
        DateTime deathUtc;
        double awaySeconds;
        int cubes; // after coming back
    };
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return *DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Utc);
    };
    const Case cases[] = {
        // 01:30 EST, the second 01:30 of the night: the due time must not be read back an hour early.
        {"America/New_York", utc(2024, 11, 3, 6, 30, 0), 30, 14},
        // 01:59:30 EDT: the cube falls due at 01:00:30 EST, not an hour later.
        {"America/New_York", utc(2024, 11, 3, 5, 59, 30), 70, 15},
        {"Australia/Lord_Howe", utc(2024, 4, 6, 15, 15, 0), 30, 14},
        {"Pacific/Chatham", utc(2024, 4, 6, 13, 59, 30), 70, 15},
        {"Europe/Helsinki", utc(2024, 10, 27, 1, 30, 0), 30, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.deathUtc.ToString());
        testsupport::TimeZone zone(c.zone);
        Restart();
        clock().Set(c.deathUtc);
        Death();
        world->SendApplicationFocus(false);
        clock().Set(c.deathUtc.AddSeconds(c.awaySeconds));
        world->SendApplicationFocus(true);
        EXPECT_EQ(prefs->totalCubes, c.cubes);
        EXPECT_EQ(flow->canRecharge, c.cubes < 15);
        if (c.cubes < 15) {
            // The rest of the wait, then the cube.
            Wait(60 - c.awaySeconds - 0.25);
            EXPECT_EQ(prefs->totalCubes, c.cubes);
            Wait(0.25);
            EXPECT_EQ(prefs->totalCubes, 15);
        }
    }
}

// A stored count below none is read as none (the profile says why), so the catch-up grants what
// is missing of the fifteen, not a minute's cube for every minute since 0001-01-01; a huge count
// stays as it is and needs nothing.
TEST_F(RechargeTest, StoredCubeCountsBelowNoneRechargeFromNone) {
    struct Case {
        int stored;
        double dueSecondsAgo; // < 0: no due time stored
        int cubes;            // after the first focus gained
        bool running;
    };
    const Case cases[] = {
        {INT_MIN, -1, 15, false},
        {-1'000'000'000, -1, 15, false},
        // Ten and a half waits ago: eleven cubes fell due, and the twelfth is on its way.
        {INT_MIN, 60 * 10.5, 11, true},
        {-1, 60 * 10.5, 11, true},
        {INT_MAX, 600, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storedCubes = c.stored;
        Restart();
        if (c.dueSecondsAgo >= 0) {
            flow->rechargeTime = clock().Now().AddSeconds(-c.dueSecondsAgo);
            prefs->SaveTime();
        }
        world->SendApplicationFocus(true);
        EXPECT_EQ(prefs->totalCubes, c.cubes);
        EXPECT_EQ(flow->canRecharge, c.running);
        if (c.running) {
            EXPECT_EQ(flow->rechargeTime, clock().Now().AddSeconds(30));
        }
        // Away again: the reminder counts the seconds until the cubes are full.
        world->SendApplicationFocus(false);
        if (c.running) {
            ASSERT_EQ(notifications().Pending().size(), 1u);
            EXPECT_EQ(notifications().Pending().front().delaySeconds, 60LL * (15LL - c.cubes));
        } else {
            EXPECT_TRUE(notifications().Pending().empty());
        }
        EXPECT_EQ(services->preferences->GetInt("TotalCubes", 0), c.cubes);
    }
}

TEST_F(RechargeTest, TheSettingsDelayIsUsed) {
    box->constants->cubeRechargeDelay = 30;
    Death();
    Wait(30);
    EXPECT_EQ(prefs->totalCubes, 15);
}

// A recharge delay of no time or less would hand every missing cube back at once: the built-in
// minute is waited instead, and a delay above a day per cube waits a day. The setting is named
// once, however often the delay is read.
TEST_F(RechargeTest, ARechargeDelayOutsideItsRangeWaitsWithinIt) {
    struct Case {
        int setting;
        int waited;
        bool warns;
    };
    for (const Case c : {Case{0, 60, true}, Case{-5, 60, true}, Case{INT_MIN, 60, true}, Case{1, 1, false},
                         Case{86400, 86400, false}, Case{86401, 86400, true}, Case{INT_MAX, 86400, true}}) {
        SCOPED_TRACE(c.setting);
        Restart();
        box->constants->cubeRechargeDelay = c.setting;
        LogCapture logs;
        const platform::DateTime start = clock().Now();
        Death();
        Death();
        EXPECT_EQ(flow->rechargeTime, start.AddSeconds(c.waited));
        // Away for 1.25 waits: one cube came back, the other is on its way.
        Away(c.waited * 1.25);
        EXPECT_EQ(prefs->totalCubes, 14);
        EXPECT_TRUE(flow->canRecharge);
        const std::string warning = "Constants: CUBES_DELAY " + std::to_string(c.setting) +
                                    " is out of range 1..86400; waiting " + std::to_string(c.waited) + " s";
        EXPECT_EQ(logs.Count(LogLevel::Warning, warning), c.warns ? 1 : 0);
    }
}

} // namespace
