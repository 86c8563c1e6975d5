#pragma once
#include <filesystem>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TransactionState.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DataFolderLock;

// Preferences in one SQLite file (WAL journal) inside the data folder. A file that is not a
// database or fails its integrity check is renamed aside with a ".damaged-<time>" suffix (and a
// number when that name is taken), logged as an error, and a fresh store is started; rows of a
// kind this game does not know count as damage, but the other rows are carried over. A file that
// can only be read (a read-only folder) is loaded into memory: the run goes on with the stored
// profile and says once that nothing will be saved. A file moved or deleted while the game runs
// is noticed at the next save, which writes every value afresh at the old place. Keys are always
// bound parameters.
class SqlitePreferencesStore : public PreferencesStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.db";

    explicit SqlitePreferencesStore(const std::filesystem::path& dataFolder,
                                    const std::string& fileName = kDefaultFileName);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    void BeginTransaction() override;
    bool Commit() override;
    void Rollback() override;

    const std::filesystem::path& FilePath() const { return path_; }
    // True when values live only in memory for this run: the file could not be used at all, or
    // only read (then IsReadOnly too).
    bool IsMemoryOnly() const { return memoryOnly_; }
    bool IsReadOnly() const { return readOnly_; }
    // The data folder's lock, taken again when the folder is rebuilt after being deleted.
    void GuardWith(DataFolderLock* lock) { lock_ = lock; }

private:
    enum Kind { kInt = 1, kText = 2 };

    static constexpr int kMaxLoggedRows = 20;

    enum class OpenResult { Ok, Damaged, UnknownKinds, Unavailable };
    OpenResult OpenAt(const std::string& target, std::string& reason);
    // The stored values of a file that can only be read, copied into an in-memory store.
    bool OpenReadOnlyCopy();
    // The file and its journal copied into a new temp folder; empty when that fails.
    std::filesystem::path CopyWithJournal() const;
    // Logs the rows of a kind this game does not know and returns how many there are.
    int LogUnknownKinds(sqlite3* db) const;
    // The rows of known kinds of a store moved aside, written into the fresh one.
    void CarryOver(const std::string& aside);
    // Returns where the file went, or empty when it could not be moved.
    std::string MoveAside(const std::string& reason);
    // Before a save: when the file is no longer where it was opened, every value is written
    // afresh there (or kept in memory when that fails).
    void EnsureStillInPlace();
    // Copies every row of `from` into this store's database; false (logged) when one fails.
    bool CopyRows(sqlite3* from);
    void FinalizeStatements();
    void CloseDb();
    bool Exec(const char* sql);
    bool Prepare(sqlite3_stmt*& stmt, const char* sql);
    bool Write(std::string_view key, int kind, const int* intValue, const std::string_view* textValue);
    // A statement that fails may end SQLite's transaction by itself; roll back only what is open.
    void RollbackOpenTransaction();
    bool Step(sqlite3_stmt* stmt, const char* what) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    TransactionState transaction_;
    DataFolderLock* lock_ = nullptr;
    bool memoryOnly_ = false;
    bool readOnly_ = false;
};

} // namespace platform
