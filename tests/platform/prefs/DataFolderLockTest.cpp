/*
 * Checks that one data folder has one holder at a time, within a process and between processes.
 * The lock is taken in the constructor and given up on destruction or when the holding process
 * dies; state() tells which side got it.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TempFolder.h"
#include "platform/prefs/DataFolderLock.h"

namespace {

using platform::DataFolderLock;
using State = DataFolderLock::State;

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    // Held by pointer so that the test can release it midway with reset().
    auto first = std::make_unique<DataFolderLock>(folder.Path());
    ASSERT_EQ(first->state(), State::Held);
    {
        // The same process is refused as well, so the message names this process's own id.
        DataFolderLock second(folder.Path());
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_EQ(second.message(), "Another copy of Trellune is running with the data folder " +
                                        folder.Path().string() + " (process " + std::to_string(getpid()) +
                                        "); close it first, or start this one with another --data-dir");
    }
    first.reset();
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), State::Held);
}

TEST(DataFolderLock, AKilledHolderLetsGo) {
    TempFolder folder;
    // The pipe makes the parent wait until the child has tried to take the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(folder.Path());
        const char held = lock.state() == State::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        // Keeps the lock held until the kill below. The child leaves through _exit in any case, so
        // it never runs the parent's remaining tests.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // blocking forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    {
        DataFolderLock refused(folder.Path());
        EXPECT_EQ(refused.state(), State::HeldElsewhere);
        EXPECT_NE(refused.message().find("(process " + std::to_string(child) + ")"), std::string::npos)
            << refused.message();
    }
    kill(child, SIGKILL);
    // Once the child is reaped its descriptors are closed, so the next attempt cannot race with
    // its exit.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), State::Held);
}

} // namespace
