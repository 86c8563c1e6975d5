#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/prefs/InjectSqliteWriteFailure.h"
#include "platform/prefs/PreferencesStoreContract.h"
#include "platform/prefs/PreferencesTransaction.h"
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
        ExerciseStore(store);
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
        SqlitePreferencesStore store(folder.Path());
        for (int save = 1; save <= kSaves; ++save) {
            PreferencesTransaction tx(store);
            for (int k = 0; k < kKeys; ++k) store.SetInt("Key_" + std::to_string(k), save);
            tx.Commit();
            if (write(pipeFds[1], &save, sizeof save) != sizeof save) _exit(2);
        }
        _exit(0);
    }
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
    EXPECT_GE(value, last);
    EXPECT_LE(value, kSaves);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt("Key_" + std::to_string(k), -1), value) << "key " << k;
}

TEST(SqlitePreferencesStore, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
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
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST(SqlitePreferencesStore, ASaveWithAFailedWriteIsDroppedWholeOnDisk) {
    for (const char* raise : {"ABORT", "ROLLBACK"}) {
        SCOPED_TRACE(raise);
        TempFolder folder;
        {
            SqlitePreferencesStore store(folder.Path());
            ExpectAFailedWriteDropsTheWholeSave(
                store, [&] { platformtest::InjectSqliteWriteFailure(store.FilePath(), "HighScore", raise); });
        }
        SqlitePreferencesStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("TotalCoins", -1), 3);
        EXPECT_EQ(reopened.GetInt("HighScore", -1), 1);
        EXPECT_EQ(reopened.GetInt("TotalCubes", -1), 1);
        EXPECT_FALSE(reopened.HasKey("RechargeTime"));
    }
}

TEST(SqlitePreferencesStore, ASaveThatCannotBeginWritesNothing) {
    TempFolder folder;
    SqlitePreferencesStore store(folder.Path());
    ASSERT_TRUE(store.SetInt("TotalCoins", 1));
    // Another program holds the write lock while the save begins, and lets go before its writes.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    {
        PreferencesTransaction save(store);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        EXPECT_FALSE(store.SetInt("TotalCoins", 2)) << "outside its transaction the write would stand alone";
        EXPECT_FALSE(save.Commit());
    }
    sqlite3_close(other);
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "BEGIN IMMEDIATE failed"));
    EXPECT_EQ(SqlitePreferencesStore(folder.Path()).GetInt("TotalCoins", -1), 1);
}

} // namespace
