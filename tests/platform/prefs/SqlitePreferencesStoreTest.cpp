#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/InjectSqliteWriteFailure.h"
#include "platform/prefs/PreferencesStoreContract.h"
#include "platform/prefs/PreferencesTransaction.h"
#include "platform/prefs/PrivateMounts.h"
#include "platform/prefs/SqlitePreferencesStore.h"

namespace {

using platform::PreferencesTransaction;
using platform::SqlitePreferencesStore;
using platformtest::ExerciseStore;
using platformtest::ExpectAFailedWriteDropsTheWholeSave;

TEST(SqlitePreferencesStore, BehavesAndSurvivesReopening) {
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        // The shared contract leaves TotalCoins at 500, RechargeTime set and TotalCubes absent;
        // the reopened store is checked against that state.
        ExerciseStore(store);
        // Two-byte UTF-8 sequences, Latin and Arabic: the text must come back byte for byte.
        store.SetString("Name", "caf\xc3\xa9 \xd8\xb0\xd9\x87\xd8\xa8");
    }
    SqlitePreferencesStore reopened(folder.Path());
    EXPECT_FALSE(reopened.IsMemoryOnly());
    EXPECT_EQ(reopened.GetInt("TotalCoins", 0), 500);
    EXPECT_EQ(reopened.GetString("RechargeTime", ""), "-8586000000000000000");
    EXPECT_EQ(reopened.GetString("Name", ""), "caf\xc3\xa9 \xd8\xb0\xd9\x87\xd8\xa8");
    EXPECT_FALSE(reopened.HasKey("TotalCubes"));
}

TEST(SqlitePreferencesStore, KilledInTheMiddleOfSavesLeavesOneWholeSave) {
    TempFolder folder;
    constexpr int kKeys = 40;
    constexpr int kSaves = 500;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        engine::Log::SetConsoleEnabled(false);
        // Opened only after the fork, because an SQLite connection must not be carried from a
        // parent into its child.
        SqlitePreferencesStore store(folder.Path());
        for (int save = 1; save <= kSaves; ++save) {
            PreferencesTransaction tx(store);
            for (int k = 0; k < kKeys; ++k) store.SetInt("Key_" + std::to_string(k), save);
            tx.Commit();
            // The number is sent only after its commit, so whatever the parent reads stands for a
            // finished save. _exit leaves without running the exit handlers copied from the test
            // process.
            if (write(pipeFds[1], &save, sizeof save) != sizeof save) _exit(2);
        }
        _exit(0);
    }
    // The parent must drop its own write end, or read would never see the end of the pipe if the
    // child stopped early, and the loop below would hang.
    close(pipeFds[1]);
    // Let some saves land, then kill the writer while it is busy.
    int last = 0;
    while (last < 100 && read(pipeFds[0], &last, sizeof last) == sizeof last) {}
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

    SqlitePreferencesStore store(folder.Path());
    ASSERT_FALSE(store.IsMemoryOnly());
    int value = store.GetInt("Key_0", -1);
    // The writer goes on while the parent reads, so the disk may be ahead of the last report but
    // never behind it. Killed in the middle of save 130, for example, it leaves 129 in the keys,
    // while last is 100.
    EXPECT_GE(value, last);
    EXPECT_LE(value, kSaves);
    // A torn save would show here as two neighbouring numbers, say 130 in the first keys and 129
    // in the rest.
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt("Key_" + std::to_string(k), -1), value) << "key " << k;
}

TEST(SqlitePreferencesStore, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
        // A repeatable pattern that starts 7, 138, 18, where an SQLite database starts with the
        // text "SQLite format 3".
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 131 + 7) % 251));
    }
    engine::LogCapture log;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_FALSE(store.IsMemoryOnly());
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "is damaged"));
    EXPECT_EQ(store.GetInt("TotalCubes", 15), 15);
    store.SetInt("TotalCubes", 3);
    EXPECT_EQ(store.GetInt("TotalCubes", 15), 3);

    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // rfind with position 0 can match only at the start, so this is a prefix test; what
        // follows the prefix is left open.
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
            ++kept;
            // The full size shows that the damaged file was moved and not cut short or rewritten.
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST(SqlitePreferencesStore, ASaveWithAFailedWriteIsDroppedWholeOnDisk) {
    for (const char* raise : {"ABORT", "ROLLBACK"}) {
        SCOPED_TRACE(raise);
        TempFolder folder;
        platformtest::InjectSqliteWriteFailure(folder.Path() / "prefs.db", "HighScore", 2, raise);
        {
            SqlitePreferencesStore store(folder.Path());
            ExpectAFailedWriteDropsTheWholeSave(store, [] {}); // the second value of HighScore fails
        }
        SqlitePreferencesStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("TotalCoins", -1), 3);
        EXPECT_EQ(reopened.GetInt("HighScore", -1), 1);
        EXPECT_EQ(reopened.GetInt("TotalCubes", -1), 1);
        EXPECT_FALSE(reopened.HasKey("RechargeTime"));
    }
}

// The store holds its file alone from the open on, with the WAL index in its own memory: no
// other program writes between or inside its saves, and no "-shm" file is mapped.
TEST(SqlitePreferencesStore, NoOtherProgramWritesTheProfileWhileTheGameHasIt) {
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        ASSERT_TRUE(store.SetInt("TotalCoins", 1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(store.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_NE(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 9; COMMIT", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        {
            PreferencesTransaction save(store);
            EXPECT_TRUE(store.SetInt("TotalCubes", 2));
            EXPECT_TRUE(save.Commit());
        }
        EXPECT_FALSE(std::filesystem::exists(store.FilePath().string() + "-shm"));
    }
    SqlitePreferencesStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("TotalCoins", -1), 1);
    EXPECT_EQ(reopened.GetInt("TotalCubes", -1), 2);
}

TEST(SqlitePreferencesStore, AFolderDeletedWhileRunningIsWrittenAfreshOnTheNextSave) {
    TempFolder root;
    const auto data = root.Path() / "data";
    // Only the root exists at this point; the store makes the data folder itself.
    SqlitePreferencesStore store(data);
    ASSERT_TRUE(store.SetInt("TotalCoins", 5));
    ASSERT_TRUE(store.SetString("RechargeTime", "-8586000000000000000"));
    // On POSIX systems an open file stays usable after its name is gone, so writes could go on
    // succeeding into a file that nobody can open again. The store has to notice the loss by
    // itself.
    std::filesystem::remove_all(data);

    engine::LogCapture log;
    {
        // This save sets TotalCoins alone, so RechargeTime can reach the new file only from what
        // the store still holds.
        PreferencesTransaction save(store);
        EXPECT_TRUE(store.SetInt("TotalCoins", 7));
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "was moved or deleted while the game ran"));
    EXPECT_EQ(store.GetInt("TotalCoins", -1), 7);
    // A single write outside a save notices it too.
    std::filesystem::remove_all(data);
    EXPECT_TRUE(store.SetInt("TotalCubes", 3));

    SqlitePreferencesStore reopened(data);
    // The folder was deleted again after this value was saved, and the one write since then set
    // only TotalCubes. Finding 7 here shows that the whole profile is written afresh, not just the
    // changed key.
    EXPECT_EQ(reopened.GetInt("TotalCoins", -1), 7);
    EXPECT_EQ(reopened.GetInt("TotalCubes", -1), 3);
    EXPECT_EQ(reopened.GetString("RechargeTime", ""), "-8586000000000000000") << "keys no save writes are kept";
}

TEST(SqlitePreferencesStore, DamagedFilesNeverOverwriteEachOthersMovedAsideCopy) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    // Copies already moved aside for every second around now: the next one needs a name of its own.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Seven names, from one second back to five ahead: with now at 1000 they end in 999 to 1005. A
    // store opened within that time finds the plain name for its second taken.
    for (auto t = now - 1; t <= now + 5; ++t) {
        // Each text repeats the second in its file's name, so an overwritten or swapped copy shows
        // up below.
        std::ofstream(folder.Path() / ("prefs.db.damaged-" + std::to_string(t))) << "earlier " << t;
    }
    for (int round = 0; round < 2; ++round) {
        // Damages the file anew in each round; in the second it replaces the database that the
        // first round's store had made. That store is closed by then, as it lives only for one
        // pass of the loop.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
        SqlitePreferencesStore store(folder.Path());
        EXPECT_FALSE(store.IsMemoryOnly());
    }
    int earlier = 0, moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.damaged-", 0) != 0) continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.rfind("earlier ", 0) == 0) {
            EXPECT_EQ(text, "earlier " + name.substr(std::string("prefs.db.damaged-").size())) << name;
            ++earlier;
        } else {
            EXPECT_EQ(text, std::string(4096, 'x')) << name;
            ++moved;
        }
    }
    EXPECT_EQ(earlier, 7);
    EXPECT_EQ(moved, 2);
}

// In a child: the stored profile in a read-only folder.
void OpenInAReadOnlyFolder(const std::filesystem::path& folder) {
    // The folder has to be read-only before the store opens it, since the store is to meet that
    // state on opening.
    CHILD_CHECK(platformtest::MakeReadOnlyHere(folder));
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    SqlitePreferencesStore store(folder);
    CHILD_CHECK(store.GetInt("TotalCoins", -1) == 40);
    CHILD_CHECK(store.GetString("RechargeTime", "") == "-8586000000000000000");
    CHILD_CHECK(store.IsReadOnly());
    // The run goes on in memory: what it saves reads back, and nothing reaches the disk.
    {
        PreferencesTransaction save(store);
        // Both the write and the commit report success although nothing is stored: the values in
        // memory took them, so callers need no special case.
        CHILD_CHECK(store.SetInt("TotalCoins", 45));
        CHILD_CHECK(save.Commit());
    }
    CHILD_CHECK(store.SetInt("TotalCubes", 3));
    CHILD_CHECK(store.GetInt("TotalCoins", -1) == 45);
    int warnings = 0;
    for (const auto& e : log.Entries())
        if (e.text.find("progress will not be saved") != std::string::npos) ++warnings;
    // One save and one single write have gone by, yet the message may stand in the log only once.
    CHILD_CHECK(warnings == 1);
    CHILD_CHECK(log.ContainsFragment(engine::LogLevel::Error,
                                     "is read-only: the stored profile is loaded, but progress will not be "
                                     "saved"));
    // A death test counts as failed if its statement returns, so the child has to leave with the
    // status the parent expects.
    _exit(0);
}

TEST(SqlitePreferencesStore, AReadOnlyFolderLoadsTheStoredProfileAndSaysOnceThatNothingIsSaved) {
    // A read-only bind mount needs a mount namespace of its own (not in a plain chroot, say).
    if (!platformtest::CanMountPrivately()) GTEST_SKIP() << "no private mount can be made here";
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        ASSERT_TRUE(store.SetInt("TotalCoins", 40));
        ASSERT_TRUE(store.SetString("RechargeTime", "-8586000000000000000"));
    }
    // The statement runs in a child process, so the read-only mount ends with it and the folder is
    // writable here again. The store above is closed first, which leaves the profile complete on
    // disk.
    EXPECT_EXIT(OpenInAReadOnlyFolder(folder.Path()), ::testing::ExitedWithCode(0), "");
    SqlitePreferencesStore after(folder.Path());
    // The child saw 45 in its own memory; the disk still has 40.
    EXPECT_EQ(after.GetInt("TotalCoins", -1), 40);
    EXPECT_FALSE(after.HasKey("TotalCubes"));
}

// How a test's data folder gets a small disk of its own (in a child with private mounts).
using MountDisk = bool (*)(const std::filesystem::path& root, const std::filesystem::path& data);

bool MountSmallTmpfs(const std::filesystem::path&, const std::filesystem::path& data) {
    return platformtest::MountTmpfs(data, 256 * 1024);
}

bool MountSmallExt4(const std::filesystem::path& root, const std::filesystem::path& data) {
    return platformtest::MountSmallBlockExt4(data, root / "disk.img", 512 * 1024);
}

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "lost+found") names.insert(entry.path().filename().string());
    return names;
}

// In a child: two saves on a tiny disk, the second after the disk has filled up.
void SaveOnAFullDisk(const std::filesystem::path& root, MountDisk mountDisk) {
    const std::filesystem::path folder = root / "data";
    std::filesystem::create_directories(folder);
    CHILD_CHECK(platformtest::EnterPrivateMounts());
    CHILD_CHECK(mountDisk(root, folder));
    engine::Log::SetConsoleEnabled(false);
    {
        SqlitePreferencesStore store(folder);
        {
            PreferencesTransaction save(store);
            for (int k = 0; k < 64; ++k) CHILD_CHECK(store.SetInt("Key_" + std::to_string(k), 1));
            CHILD_CHECK(save.Commit());
        }
        platformtest::FillDisk(folder);
        engine::LogCapture log;
        bool committed = true;
        {
            PreferencesTransaction save(store);
            // Long texts, so the change cannot fit in the pages the file has already.
            for (int k = 0; k < 64; ++k) {
                store.SetInt("Key_" + std::to_string(k), 2);
                store.SetString("Text_" + std::to_string(k), std::string(2048, 't'));
            }
            committed = save.Commit();
        }
        CHILD_CHECK(!committed);
        CHILD_CHECK(log.ContainsFragment(engine::LogLevel::Error, "database or disk is full"));
        CHILD_CHECK(store.GetInt("Key_0", -1) == 1);
        // A disk that fills up between saves, a block more room each time: the journal may get
        // the room the index then lacks. Each save lands or fails whole; none kills the game.
        for (int k = 1; k <= 48; ++k) {
            platformtest::FillDisk(folder);
            const std::uintmax_t filled = std::filesystem::file_size(folder / "filler");
            std::filesystem::resize_file(
                folder / "filler", filled - std::min<std::uintmax_t>(filled, static_cast<std::uintmax_t>(k) * 1024));
            PreferencesTransaction save(store);
            store.SetString("Grow_" + std::to_string(k), std::string(3000, 'g'));
            if (save.Commit()) CHILD_CHECK(store.HasKey("Grow_" + std::to_string(k)));
        }
        std::filesystem::remove(folder / "filler");
        for (int k = 1; k <= 48; ++k) store.DeleteKey("Grow_" + std::to_string(k));
        platformtest::FillDisk(folder);
    }
    {
        // The next run on the still full disk starts from the same profile.
        SqlitePreferencesStore reopened(folder);
        for (int k = 0; k < 64; ++k) CHILD_CHECK(reopened.GetInt("Key_" + std::to_string(k), -1) == 1);
    }
    std::filesystem::remove(folder / "filler");
    SqlitePreferencesStore reopened(folder);
    CHILD_CHECK(!reopened.IsMemoryOnly());
    for (int k = 0; k < 64; ++k) CHILD_CHECK(reopened.GetInt("Key_" + std::to_string(k), -1) == 1);
    CHILD_CHECK(!reopened.HasKey("Text_0"));
    _exit(0);
}

// In a child: a run that starts on a disk already full loads the stored profile, and its open
// leaves no file behind.
void StartOnAFullDisk(const std::filesystem::path& root, MountDisk mountDisk) {
    const std::filesystem::path folder = root / "data";
    std::filesystem::create_directories(folder);
    CHILD_CHECK(platformtest::EnterPrivateMounts());
    CHILD_CHECK(mountDisk(root, folder));
    engine::Log::SetConsoleEnabled(false);
    {
        SqlitePreferencesStore store(folder);
        CHILD_CHECK(store.SetInt("TotalCoins", 40));
        CHILD_CHECK(store.SetString("RechargeTime", "-8586000000000000000"));
    }
    platformtest::FillDisk(folder);
    const std::set<std::string> before = Names(folder);
    {
        SqlitePreferencesStore store(folder);
        CHILD_CHECK(store.GetInt("TotalCoins", -1) == 40);
        CHILD_CHECK(store.GetString("RechargeTime", "") == "-8586000000000000000");
        PreferencesTransaction save(store);
        for (int k = 0; k < 64; ++k) store.SetString("Text_" + std::to_string(k), std::string(2048, 't'));
        CHILD_CHECK(!save.Commit());
    }
    CHILD_CHECK(Names(folder) == before);
    _exit(0);
}

// In a child: runs that start on a disk with a few blocks of room, enough to make an index file
// but not to fill it in.
void StartWithLittleRoom(const std::filesystem::path& root, MountDisk mountDisk) {
    const std::filesystem::path folder = root / "data";
    std::filesystem::create_directories(folder);
    CHILD_CHECK(platformtest::EnterPrivateMounts());
    CHILD_CHECK(mountDisk(root, folder));
    engine::Log::SetConsoleEnabled(false);
    {
        SqlitePreferencesStore store(folder);
        CHILD_CHECK(store.SetInt("TotalCoins", 40));
    }
    for (int k = 1; k <= 24; ++k) {
        platformtest::FillDisk(folder);
        const std::uintmax_t filled = std::filesystem::file_size(folder / "filler");
        std::filesystem::resize_file(folder / "filler",
                                     filled - std::min<std::uintmax_t>(filled, static_cast<std::uintmax_t>(k) * 1024));
        SqlitePreferencesStore store(folder);
        CHILD_CHECK(store.GetInt("TotalCoins", -1) == 40);
    }
    _exit(0);
}

// A save on a full file system fails whole, says so, and the last complete profile stays.
TEST(SqlitePreferencesStore, ASaveOnAFullDiskKeepsTheLastCompleteProfile) {
    if (!platformtest::CanMountPrivately())
        GTEST_SKIP() << "no tmpfs can be mounted here; ASaveWithAFailedWriteIsDroppedWholeOnDisk injects the failure";
    TempFolder folder;
    EXPECT_EXIT(SaveOnAFullDisk(folder.Path(), MountSmallTmpfs), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StartOnAFullDisk(folder.Path(), MountSmallTmpfs), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StartWithLittleRoom(folder.Path(), MountSmallTmpfs), ::testing::ExitedWithCode(0), "");
}

// The same on 1 KiB blocks, where a memory-mapped index file that cannot grow would kill the game.
TEST(SqlitePreferencesStore, ASaveOnAFullSmallBlockDiskIsACleanError) {
    if (!platformtest::CanMountPrivately() || !platformtest::CanMountSmallBlockExt4())
        GTEST_SKIP() << "no loop-mounted ext4 can be made here (needs root, mkfs.ext4 and a loop device)";
    TempFolder folder;
    EXPECT_EXIT(SaveOnAFullDisk(folder.Path(), MountSmallExt4), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StartOnAFullDisk(folder.Path(), MountSmallExt4), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StartWithLittleRoom(folder.Path(), MountSmallExt4), ::testing::ExitedWithCode(0), "");
}

// In a child: the profile of a run that ended without closing the store (its saves still in the
// journal, no index file), read in a read-only folder.
void OpenAJournalInAReadOnlyFolder(const std::filesystem::path& folder) {
    const std::set<std::string> before = Names(folder);
    CHILD_CHECK(platformtest::MakeReadOnlyHere(folder));
    engine::Log::SetConsoleEnabled(false);
    SqlitePreferencesStore store(folder);
    CHILD_CHECK(store.IsReadOnly());
    CHILD_CHECK(store.GetInt("TotalCoins", -1) == 41);
    CHILD_CHECK(store.GetInt("TotalCubes", -1) == 7);
    CHILD_CHECK(Names(folder) == before);
    _exit(0);
}

TEST(SqlitePreferencesStore, AReadOnlyFolderWithAJournalButNoIndexLoadsTheWholeProfile) {
    if (!platformtest::CanMountPrivately()) GTEST_SKIP() << "no private mount can be made here";
    for (const bool emptyJournal : {false, true}) {
        SCOPED_TRACE(emptyJournal ? "an empty journal" : "a journal with saves in it");
        TempFolder folder;
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            engine::Log::SetConsoleEnabled(false);
            auto* store = new SqlitePreferencesStore(folder.Path());
            store->SetInt("TotalCoins", 40);
            store->SetInt("TotalCoins", 41);
            store->SetInt("TotalCubes", 7);
            if (emptyJournal) delete store; // closed: the journal is folded into the file
            _exit(0);                       // else never closed: the run is cut off
        }
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::filesystem::remove(folder.Path() / "prefs.db-shm");
        if (emptyJournal)
            std::ofstream(folder.Path() / "prefs.db-wal").flush();
        else
            ASSERT_GT(std::filesystem::file_size(folder.Path() / "prefs.db-wal"), 0u);
        EXPECT_EXIT(OpenAJournalInAReadOnlyFolder(folder.Path()), ::testing::ExitedWithCode(0), "");
    }
}

// A data folder deleted while the game runs is rebuilt with its lock: a copy started after the
// rebuild is refused, and a copy that took the new folder first is not written over.
TEST(SqlitePreferencesStore, AFolderDeletedWhileRunningIsRebuiltWithItsLock) {
    TempFolder root;
    const auto data = root.Path() / "data";
    std::filesystem::create_directories(data);
    platform::DataFolderLock lock(data);
    ASSERT_EQ(lock.state(), platform::DataFolderLock::State::Held);
    SqlitePreferencesStore store(data);
    store.GuardWith(&lock);
    ASSERT_TRUE(store.SetInt("TotalCoins", 5));

    std::filesystem::remove_all(data);
    ASSERT_TRUE(store.SetInt("TotalCoins", 7));
    EXPECT_EQ(platform::DataFolderLock(data).state(), platform::DataFolderLock::State::HeldElsewhere);

    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data); // as a second copy starting now makes it
    {
        platform::DataFolderLock second(data);
        ASSERT_EQ(second.state(), platform::DataFolderLock::State::Held);
        {
            SqlitePreferencesStore secondStore(data);
            ASSERT_TRUE(secondStore.SetInt("TotalCoins", 100));
        }
        engine::LogCapture log;
        {
            PreferencesTransaction save(store);
            EXPECT_TRUE(store.SetInt("TotalCoins", 8));
            EXPECT_TRUE(save.Commit());
        }
        EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "Another copy of Trellune is running"));
        EXPECT_TRUE(store.IsMemoryOnly());
        EXPECT_EQ(store.GetInt("TotalCoins", -1), 8) << "the run goes on with what it has";
    }
    EXPECT_EQ(SqlitePreferencesStore(data).GetInt("TotalCoins", -1), 100);
}

// Rows of a kind the game does not know are named in the log, and the store is moved aside as
// damaged; its other rows are carried over, so nothing stored is lost or overwritten.
TEST(SqlitePreferencesStore, RowsOfAnUnknownKindAreLoggedAndTheStoreMovedAside) {
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        ASSERT_TRUE(store.SetInt("TotalCoins", 40));
        ASSERT_TRUE(store.SetString("RechargeTime", "-8586000000000000000"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder.Path() / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('Future', 3, 'x'), ('Odd', 'int', 1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_FALSE(store.IsMemoryOnly());
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "the row Future has an unknown kind 3"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "the row Odd has an unknown kind int"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "is damaged (rows of an unknown kind); moved aside"));
    EXPECT_EQ(store.GetInt("TotalCoins", -1), 40);
    EXPECT_EQ(store.GetString("RechargeTime", ""), "-8586000000000000000");
    EXPECT_FALSE(store.HasKey("Future"));
    int aside = 0;
    for (const std::string& name : Names(folder.Path()))
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}

} // namespace
