/*
 * Checks the desktop notifications in memory mode, where no systemd timer is used but the command
 * line can still be built and inspected.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/notifications/DesktopNotificationService.h"

namespace {

using namespace platform;

TEST(DesktopNotificationService, MemoryModeKeepsTheScheduleAndBuildsASafeCommand) {
    DesktopNotificationService service("trellune", DesktopNotificationService::Mode::MemoryOnly);
    EXPECT_FALSE(service.UsesSystemdTimers());
    Notification n;
    n.id = 42;
    n.delaySeconds = 100;
    // Starts with a dash and holds shell text, to test both option parsing and quoting.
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
    // rfind from position 0 returning 0 means the name starts with this prefix, which carries the
    // id 42.
    EXPECT_EQ(service.UnitNameFor(n).rfind("trellune-notify-42-", 0), 0u);
    // The texts are single arguments after "--": never options, never shell.
    ASSERT_GE(argv.size(), 3u);
    // The last three arguments are the separator, the title and one more, so the dash in the title
    // cannot be taken for an option.
    EXPECT_EQ(argv[argv.size() - 3], "--");
    EXPECT_EQ(argv[argv.size() - 2], "-Trellune; rm -rf ~");
    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
}

} // namespace
