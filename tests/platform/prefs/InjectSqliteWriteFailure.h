#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace platformtest {

// Makes every later write of `key` to the preferences file fail inside SQLite itself, as a full
// disk would. raise "ABORT" fails the statement only; "ROLLBACK" also ends the transaction
// around it, as SQLite does on some I/O errors.
inline void InjectSqliteWriteFailure(const std::filesystem::path& file, const std::string& key,
                                     const std::string& raise) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* sql = sqlite3_mprintf(
        "CREATE TRIGGER fail_insert BEFORE INSERT ON prefs WHEN NEW.key = %Q BEGIN SELECT RAISE(%s, 'disk full'); END;"
        "CREATE TRIGGER fail_update BEFORE UPDATE ON prefs WHEN NEW.key = %Q BEGIN SELECT RAISE(%s, 'disk full'); END;",
        key.c_str(), raise.c_str(), key.c_str(), raise.c_str());
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_free(sql);
    sqlite3_close(db);
}

} // namespace platformtest
