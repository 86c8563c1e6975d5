#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace platformtest {

// Makes every write of `value` under `key` to the preferences file fail inside SQLite itself, as
// a full disk would. raise "ABORT" fails the statement only; "ROLLBACK" also ends the transaction
// around it, as SQLite does on some I/O errors. Done before the store opens the file: an open
// store holds it alone.
inline void InjectSqliteWriteFailure(const std::filesystem::path& file, const std::string& key, int value,
                                     const std::string& raise) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* sql = sqlite3_mprintf(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "CREATE TRIGGER fail_insert BEFORE INSERT ON prefs WHEN NEW.key = %Q AND NEW.value = %d "
        "BEGIN SELECT RAISE(%s, 'disk full'); END;"
        "CREATE TRIGGER fail_update BEFORE UPDATE ON prefs WHEN NEW.key = %Q AND NEW.value = %d "
        "BEGIN SELECT RAISE(%s, 'disk full'); END;",
        key.c_str(), value, raise.c_str(), key.c_str(), value, raise.c_str());
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_free(sql);
    sqlite3_close(db);
}

} // namespace platformtest
