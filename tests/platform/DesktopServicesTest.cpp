/*
 * Checks the desktop platform services one by one, then the factory that builds them from
 * key=value settings. The package lookup at the top drives the Java-style bridge step by step and
 * serves both the bridge test and the factory test. Route tables are passed in as text and the
 * notification tests keep their schedule in memory, so those results do not depend on the machine.
 * The factory tests work in a temporary folder and hand over a main-thread queue.
 */
#include "platform/javabridge/DesktopJavaBridge.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/reachability/FixedReachability.h"
#include "platform/PlatformServices.h"
#include "platform/notifications/RecordingNotificationService.h"
#include "platform/reachability/RouteReachability.h"

#include "platform/TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform;

// The installed-app test as the game walks it.
std::optional<bool> HasPackage(JavaBridge& bridge, const std::string& wanted) {
    // Each step needs the object returned by the one before. An empty optional means that a step
    // failed, whereas false means the whole list was read without a match; callers must keep the
    // two apart.
    auto activity = bridge.GetStaticObjectField(JavaBridge::kPlayerClass, "currentActivity");
    if (!activity) return std::nullopt;
    auto manager = bridge.CallObjectMethod(*activity, "getPackageManager");
    if (!manager) return std::nullopt;
    auto list = bridge.CallObjectMethod(*manager, "getInstalledPackages", {0});
    if (!list) return std::nullopt;
    auto size = bridge.CallIntMethod(*list, "size");
    if (!size) return std::nullopt;
    // A failing entry ends the search with no answer, even if a later entry would have matched.
    for (int i = 0; i < *size; ++i) {
        auto entry = bridge.CallObjectMethod(*list, "get", {i});
        if (!entry) return std::nullopt;
        auto name = bridge.GetStringField(*entry, "packageName");
        if (!name) return std::nullopt;
        // The comparison is exact, so com.facebook does not match an installed
        // com.facebook.katana.
        if (*name == wanted) return true;
    }
    return false;
}

TEST(DesktopJavaBridge, WalksTheConfiguredPackagesAndFailsOnRequest) {
    // The wanted name has a space before it in the list, so it is found only if ParseList trims
    // its entries.
    DesktopJavaBridge bridge(DesktopJavaBridge::ParseList(" com.a , com.facebook.katana,,"));
    EXPECT_EQ(HasPackage(bridge, "com.facebook.katana"), true);
    EXPECT_EQ(HasPackage(bridge, "com.facebook"), false);
    // A bridge built without a list still answers every step, so the result is false and not an
    // empty optional.
    DesktopJavaBridge empty;
    EXPECT_EQ(HasPackage(empty, "com.facebook.katana"), false);
    for (const char* step : {"currentActivity", "getPackageManager", "getInstalledPackages", "size", "get", "packageName"}) {
        // Failures are cleared first so that exactly one step fails in each round; otherwise an
        // earlier step left failing would hide the one under test.
        bridge.ClearFailures();
        bridge.FailStep(step);
        EXPECT_EQ(HasPackage(bridge, "com.facebook.katana"), std::nullopt) << step;
    }
}

TEST(RouteReachability, ReadsTheDefaultRoute) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // A default route has an all-zero destination and, in the hexadecimal flags, the up bit 1.
    // Flags 0003 mean up and through a gateway.
    EXPECT_TRUE(RouteReachability::HasIpv4DefaultRoute(header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n"));
    // The route is up, but its destination names a single network, so it is no default route.
    EXPECT_FALSE(RouteReachability::HasIpv4DefaultRoute(header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"));
    // Flags 0002 have the gateway bit without the up bit, so the default route does not count.
    EXPECT_FALSE(RouteReachability::HasIpv4DefaultRoute(header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n"));
    EXPECT_FALSE(RouteReachability::HasIpv4DefaultRoute(""));
    // The IPv6 table has no heading line; here the destination and its prefix length are both
    // zero.
    EXPECT_TRUE(RouteReachability::HasIpv6DefaultRoute(
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
        "00000400 00000002 00000000 00000003     eth0\n"));
    // Tables that cannot be opened count as no connection, not as an error.
    RouteReachability missing("/nonexistent/route", "/nonexistent/ipv6");
    EXPECT_EQ(missing.InternetReachability(), NetworkReachability::NotReachable);
}

// The title starts with a dash and contains shell characters, to show that it reaches the command
// unchanged as one argument. The command is only built and inspected here.
TEST(DesktopNotificationService, MemoryModeKeepsTheScheduleAndBuildsASafeCommand) {
    DesktopNotificationService service("trellune", DesktopNotificationService::Mode::MemoryOnly);
    EXPECT_FALSE(service.UsesSystemdTimers());
    Notification n;
    n.id = 42;
    n.delaySeconds = 100;
    n.title = "-Trellune; rm -rf ~";
    n.message = "Cubes has been recharged";
    n.ticker = "Lets Play Again";
    n.smallIcon = NotificationService::kHeartIcon;
    service.Schedule(n);
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].message, "Cubes has been recharged");
    auto argv = service.ScheduleCommand(n);
    EXPECT_EQ(argv[0], "systemd-run");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=100s"), argv.end());
    // rfind with position 0 tests for a prefix, so the unit name may end in anything after the
    // notification's id.
    EXPECT_EQ(service.UnitNameFor(n).rfind("trellune-notify-42-", 0), 0u);
    // The texts are single arguments after "--": never options, never shell.
    ASSERT_GE(argv.size(), 3u);
    // The size check above also keeps these unsigned subtractions from wrapping round.
    EXPECT_EQ(argv[argv.size() - 3], "--");
    EXPECT_EQ(argv[argv.size() - 2], "-Trellune; rm -rf ~");
    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
}

// Cancelling empties the pending list but not the record: schedule, cancel, schedule leaves two
// recorded and one pending.
TEST(RecordingNotificationService, RecordsCancelsAndSchedules) {
    RecordingNotificationService service;
    service.Schedule(Notification{});
    service.CancelAll();
    service.Schedule(Notification{});
    EXPECT_EQ(service.CancelCount(), 1);
    EXPECT_EQ(service.Scheduled().size(), 2u);
    EXPECT_EQ(service.Pending().size(), 1u);
}

TEST(PlatformServices, BuildsEveryServiceFromSettings) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    // The capture has to exist before Create runs, since that is when the warning about the
    // unknown key is logged.
    engine::LogCapture log;
    PlatformServices::Settings settings;
    for (const char* kv : {"prefs=memory", "clock=fixed", "clock.start=2024-02-03T04:05:06", "download=scripted",
                           "download.text=<DATA/>", "notifications=memory", "ads=none", "social=local",
                           "social.share=cancel", "packages=com.facebook.katana", "reachability=carrier",
                           "opener=none", "shaper=none", "mystery=1"})
        ASSERT_TRUE(PlatformServices::AddSetting(settings, kv));
    // AddSetting checks only the key=value form: mystery=1 was accepted above, while text without
    // an equals sign is refused.
    EXPECT_FALSE(PlatformServices::AddSetting(settings, "novalue"));
    PlatformServices services = PlatformServices::Create(settings, folder.Path(), queue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Setting mystery is not known; ignored"));

    services.preferences->SetInt("TotalCubes", 3);
    // The fallback 15 differs from the stored 3, so a lost write would show.
    EXPECT_EQ(services.preferences->GetInt("TotalCubes", 15), 3);
    EXPECT_EQ(services.clock->Now().ToString(), "2/3/2024 4:05:06 AM");
    EXPECT_EQ(services.download->Get("http://any/where")->text(), "<DATA/>");
    EXPECT_EQ(services.reachability->InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(HasPackage(*services.javaBridge, "com.facebook.katana"), true);
    EXPECT_EQ(services.arabicShaper->Shape("ذهب"), "ذهب");
    EXPECT_FALSE(services.vidora->IsSupported());
    EXPECT_TRUE(services.urlOpener->Open("https://example.com"));

    bool cancelled = false;
    services.social->ShareLink("https://x", "", "", "", [&](const ShareResult& r) { cancelled = r.cancelled; });
    // The flag is read after the queue has been drained, so an answer posted to the main thread is
    // counted.
    queue.Drain();
    EXPECT_TRUE(cancelled);
}

TEST(PlatformServices, DefaultsUseTheRealBackends) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    // Only two settings are overridden, to keep notifications in memory and to point the ad
    // configuration at a path that does not exist; everything else takes its default.
    PlatformServices services = PlatformServices::Create({{"notifications", "memory"}, {"adconfig", "/nonexistent"}},
                                                         folder.Path(), queue);
    services.preferences->SetInt("TotalCoins", 9);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.db"));
    EXPECT_TRUE(services.vidora->IsSupported());
    // The default shaper must change the Arabic text, unlike shaper=none, which returns it as it
    // is.
    EXPECT_NE(services.arabicShaper->Shape("ذهب"), "ذهب");
    auto rewarded = services.adMob->RewardBasedVideo();
    // Repeated calls must hand out the same rewarded video, so handlers and loaded state are not
    // split between two.
    EXPECT_EQ(rewarded, services.adMob->RewardBasedVideo());
}

} // namespace
