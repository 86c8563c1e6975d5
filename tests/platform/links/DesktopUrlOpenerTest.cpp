/*
 * Exercises the link opener with real child processes: /bin/true stands in for the desktop's
 * opener, so a spawn succeeds and shows nothing. Return values tell whether a link was accepted, a
 * log capture shows what was reported, and LastOpened gives the address after any rewriting. The
 * rate limit is tested against a clock passed in by the test, so no test sleeps to make time pass.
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
    // An accepted scheme is not enough: shell syntax inside an https link gets it refused too.
    EXPECT_FALSE(opener.Open("https://a.example/$(reboot)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open link: file:///etc/passwd"));
    EXPECT_EQ(opener.ReapFinished(), 0);
}

TEST(DesktopUrlOpener, SpawnsTheOpenerAndReapsIt) {
    platform::DesktopUrlOpener opener("/bin/true");
    EXPECT_TRUE(opener.Open("market://details?id=com.trellune.game"));
    EXPECT_EQ(opener.LastOpened(), "https://play.google.com/store/apps/details?id=com.trellune.game");
    // Has to come before the waitpid below, which would otherwise collect the child itself or
    // return 0 while it still runs.
    EXPECT_TRUE(opener.WaitAll(5000));
    // Nothing left to reap: no zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopUrlOpener, MissingProgramFailsCleanly) {
    engine::LogCapture log;
    platform::DesktopUrlOpener opener("trellune-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "Cannot start trellune-no-such-opener"));
}

} // namespace

namespace {

// However fast the taps come, one link a second is opened; the others are dropped, with a line for
// the first and a count when the next one opens. Refused links start nothing and hold nothing up.
TEST(DesktopUrlOpener, OpensAtMostOneLinkASecond) {
    using std::chrono::milliseconds;
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    engine::LogCapture log;
    // The lambda reads `now` by reference, so each `now +=` below moves the opener's clock.
    platform::DesktopUrlOpener opener("/bin/true", [&] { return now; });
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // Opens although a link was refused at the same instant: a refusal does not start the
    // one-second wait.
    EXPECT_TRUE(opener.Open("https://a.example/1"));
    for (int tap = 0; tap < 1000; ++tap) EXPECT_FALSE(opener.Open("https://a.example/2"));
    now += milliseconds(999);
    EXPECT_FALSE(opener.Open("https://a.example/3"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Link not opened, another was opened less than a second ago: https://a.example/2"),
              1);
    EXPECT_FALSE(log.ContainsFragment(engine::LogLevel::Warning, "https://a.example/3"));
    EXPECT_EQ(opener.LastOpened(), "https://a.example/1");
    // Now exactly 1000 ms after the first link, which is enough: the limit is inclusive.
    now += milliseconds(1);
    EXPECT_TRUE(opener.Open("https://a.example/4"));
    // 1000 taps at the same instant plus the one at 999 ms; the refused file link is not counted.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "1001 links were not opened since the last one"));
    now += milliseconds(1500);
    EXPECT_TRUE(opener.Open("https://a.example/5"));
    EXPECT_EQ(opener.LastOpened(), "https://a.example/5");
    EXPECT_TRUE(opener.WaitAll(5000));
}

} // namespace
