/*
 * Runs real programs to check how they are started from a list of arguments, stopped after a
 * timeout, reaped and looked up on the path. A program that ran to its end gives its exit status,
 * while one that could not start or finish gives an empty optional.
 */
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/process/ProcessRunner.h"

namespace {

using platform::ProcessRunner;

TEST(ProcessRunner, RunReportsTheExitStatusAndNeverAsksAShell) {
    EXPECT_EQ(ProcessRunner::Run({"true"}), 0);
    EXPECT_EQ(ProcessRunner::Run({"false"}), 1);
    // One argument stays one argument: read by a shell, these would make the files b and c.
    TempFolder folder;
    const std::string b = (folder.Path() / "b").string(), c = (folder.Path() / "c").string();
    // With -c, touch makes no missing file and still returns 0, so only a shell acting on the
    // semicolon or the $( ) could create b or c.
    EXPECT_EQ(ProcessRunner::Run({"touch", "-c", "x;touch " + b, "x$(touch " + c + ")"}), 0);
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_FALSE(std::filesystem::exists(c));
}

TEST(ProcessRunner, AProgramThatOutlivesTheTimeoutIsStopped) {
    engine::LogCapture log;
    EXPECT_EQ(ProcessRunner::Run({"sleep", "30"}, 50), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sleep did not finish in time; stopped"));
}

TEST(ProcessRunner, AMissingProgramCannotStart) {
    engine::LogCapture log;
    EXPECT_EQ(ProcessRunner::Start({"trellune-no-such-program"}), std::nullopt);
    EXPECT_EQ(ProcessRunner::Run({}), std::nullopt);
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "Cannot start trellune-no-such-program"));
}

TEST(ProcessRunner, StartedChildrenAreReaped) {
    std::optional<pid_t> pid = ProcessRunner::Start({"true"});
    ASSERT_TRUE(pid);
    bool gone = false;
    // Polls up to 5,000 times with a pause of 1 ms, so a slow machine gets some five seconds
    // before the test fails.
    for (int i = 0; i < 5000 && !gone; ++i) {
        gone = ProcessRunner::TryReap(*pid);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(gone);
    EXPECT_TRUE(ProcessRunner::TryReap(*pid)) << "a child reaped before counts as gone";
}

TEST(ProcessRunner, FindsProgramsOnThePath) {
    EXPECT_TRUE(ProcessRunner::IsOnPath("sh"));
    EXPECT_TRUE(ProcessRunner::IsOnPath("/bin/true"));
    EXPECT_FALSE(ProcessRunner::IsOnPath("trellune-no-such-program"));
    // A name with a slash is checked as a path of its own.
    EXPECT_FALSE(ProcessRunner::IsOnPath("/nonexistent/true"));
    EXPECT_FALSE(ProcessRunner::IsOnPath(""));
}

} // namespace
