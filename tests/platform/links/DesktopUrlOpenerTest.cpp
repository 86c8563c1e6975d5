/*
 * Checks the opener that starts a real child process for a link: refusal before any start, reaping
 * of the child, and a program that cannot be found. /bin/true stands for the browser because it
 * exits at once without side effects.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "platform/links/DesktopUrlOpener.h"

namespace {

TEST(DesktopUrlOpener, RefusesBadLinksWithALogLine) {
    engine::LogCapture log;
    platform::DesktopUrlOpener opener("/bin/true");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://a.example/$(reboot)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open link: file:///etc/passwd"));
    // Zero children reaped fits a refusal that comes before the spawn.
    EXPECT_EQ(opener.ReapFinished(), 0);
}

TEST(DesktopUrlOpener, SpawnsTheOpenerAndReapsIt) {
    platform::DesktopUrlOpener opener("/bin/true");
    EXPECT_TRUE(opener.Open("market://details?id=com.trellune.game"));
    // The web form of the link is what gets opened, not the market one.
    EXPECT_EQ(opener.LastOpened(), "https://play.google.com/store/apps/details?id=com.trellune.game");
    EXPECT_TRUE(opener.WaitAll(5000));
    // Nothing left to reap: no zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means this process has no children left, running or finished.
    EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopUrlOpener, MissingProgramFailsCleanly) {
    engine::LogCapture log;
    platform::DesktopUrlOpener opener("trellune-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "Cannot start trellune-no-such-opener"));
}

} // namespace
