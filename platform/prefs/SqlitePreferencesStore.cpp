/*
 * Keeps integers and texts in a one-table SQLite database and falls back step by step when the
 * file cannot be used. The constructor tries the file, then a fresh file after moving a damaged
 * one aside, or a read-only load into memory, and last an empty in-memory database. OpenAt does
 * the opening and prepares the three statements that reads and writes share. Outside a transaction
 * a write first checks that the file is still in place; inside one, its outcome is recorded in
 * transaction_, which decides what Commit does.
 */
#include "platform/prefs/SqlitePreferencesStore.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/prefs/DataFolderLock.h"

namespace platform {

namespace {

std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

// "file:" URI of a path that SQLite opens without locking or journal, as it stands.
std::string ImmutableUri(const std::filesystem::path& path) {
    // '%', '?' and '#' have a meaning of their own in a URI, so they are written as hex escapes:
    // "/a#b/prefs.db" becomes "file:/a%23b/prefs.db?immutable=1". Unescaped, the '#' would end the
    // path at "/a".
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

} // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& dataFolder, const std::string& fileName)
    : path_(dataFolder / fileName) {
    // A failure here is only logged; whether the store can be used is decided by OpenAt below.
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) engine::Log::Error("Preferences folder " + dataFolder.string() + " cannot be created: " + ec.message());

    std::string reason;
    OpenResult result = OpenAt(path_.string(), reason);
    if (result == OpenResult::Ok) return;
    // Only a file proven damaged is moved; a locked or unreadable one is left untouched.
    if (result == OpenResult::Damaged || result == OpenResult::UnknownKinds) {
        // OpenAt has closed the database by now, so the file can be renamed. The second OpenAt may
        // overwrite reason, but result keeps the first outcome, which is why it can still tell
        // whether there are rows to carry over.
        const std::string aside = MoveAside(reason);
        if (!aside.empty() && OpenAt(path_.string(), reason) == OpenResult::Ok) {
            if (result == OpenResult::UnknownKinds) CarryOver(aside);
            return;
        }
    } else if (OpenReadOnlyCopy()) {
        engine::Log::Error("Preferences store " + path_.string() +
                           " is read-only: the stored profile is loaded, but progress will not be saved (" + reason +
                           ")");
        return;
    }
    engine::Log::Error("Preferences store " + path_.string() + " cannot be opened (" + reason +
                       "); values are kept in memory only for this run");
    memoryOnly_ = true;
    if (OpenAt(":memory:", reason) != OpenResult::Ok)
        engine::Log::Error("Preferences store in memory failed: " + reason);
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    // An uncommitted transaction is dropped, not stored, when the store goes away.
    if (transaction_.IsOpen()) Rollback();
    CloseDb();
}

// Closes whatever is open, then opens target, checks it and prepares the statements. On any result
// but Ok the database is closed again, the statements are null and reason says why. Damaged and
// UnknownKinds let the constructor move the file; Unavailable leaves it where it is.
SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenAt(const std::string& target, std::string& reason) {
    CloseDb();
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before CloseDb. The low byte of
        // an extended code is the primary one: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives
        // 11, SQLITE_CORRUPT, so it counts as damage.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        int primary = code & 0xff;
        CloseDb();
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // A lock held by another connection is waited for up to two seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
    // One process has the profile (the folder lock sees to that), so the WAL index can live in
    // this process's heap: a memory-mapped "-shm" file on a full disk kills the game with SIGBUS
    // where a heap index gives a clean SQLITE_FULL. It must be set before the first read.
    if (target != ":memory:" && !Exec("PRAGMA locking_mode=EXCLUSIVE")) return fail(sqlite3_extended_errcode(db_));
    // A file that is not a database fails here already; a damaged one fails the check below.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // quick_check yields the single row "ok" for a sound file and otherwise rows that describe
    // problems; the first is enough for a verdict and for the log.
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(check);
        return fail(rc);
    }
    const unsigned char* first = sqlite3_column_text(check, 0);
    std::string verdict = first ? reinterpret_cast<const char*>(first) : "";
    sqlite3_finalize(check);
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        CloseDb();
        return OpenResult::Damaged;
    }
    // A file that opens for reading only would refuse every save; it is loaded as such instead.
    if (target != ":memory:" && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file cannot be written";
        CloseDb();
        return OpenResult::Unavailable;
    }
    // The table must exist before the statements are prepared, because SQLite compiles them
    // against the schema. The upsert replaces kind and value together, so a key that held an
    // integer and is now given a text keeps nothing of the integer.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
        !Prepare(select_, "SELECT kind, value FROM prefs WHERE key = ?1") ||
        !Prepare(upsert_,
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") ||
        !Prepare(delete_, "DELETE FROM prefs WHERE key = ?1")) {
        return fail(sqlite3_extended_errcode(db_));
    }
    // Rows of a kind this game does not know would be read as absent and then overwritten with
    // defaults; the file is kept aside instead, and its readable rows carried over.
    if (LogUnknownKinds(db_) > 0) {
        reason = "rows of an unknown kind";
        CloseDb();
        return OpenResult::UnknownKinds;
    }
    return OpenResult::Ok;
}

int SqlitePreferencesStore::LogUnknownKinds(sqlite3* db) const {
    sqlite3_stmt* rows = nullptr;
    // A query that cannot be prepared counts as no unknown rows, so the caller carries on.
    if (sqlite3_prepare_v2(db, "SELECT key, kind FROM prefs WHERE kind NOT IN (1, 2)", -1, &rows, nullptr) != SQLITE_OK)
        return 0;
    int count = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(rows, 0);
        const unsigned char* kind = sqlite3_column_text(rows, 1);
        // Counting goes on past the limit while logging stops: 25 such rows give 20 lines and then
        // one line with the total of 25.
        if (++count <= kMaxLoggedRows)
            engine::Log::Error("Preferences store " + path_.string() + ": the row " +
                               (key ? reinterpret_cast<const char*>(key) : "(null)") + " has an unknown kind " +
                               (kind ? reinterpret_cast<const char*>(kind) : "(null)"));
    }
    sqlite3_finalize(rows);
    if (count > kMaxLoggedRows)
        engine::Log::Error("Preferences store " + path_.string() + ": " + std::to_string(count) +
                           " rows of an unknown kind in all");
    return count;
}

bool SqlitePreferencesStore::OpenReadOnlyCopy() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    // A WAL database cannot be read in place where its index file cannot be made. An absent or
    // empty journal holds nothing, so the file alone is the whole profile and is taken as
    // immutable; a journal with saves in it is read from a copy of both in the temp folder.
    const std::uintmax_t journal = std::filesystem::file_size(path_.string() + "-wal", ec);
    // A journal that is absent sets ec, so it counts as no journal, just like an empty one.
    const bool hasJournal = !ec && journal > 0;
    const std::filesystem::path copy = hasJournal ? CopyWithJournal() : std::filesystem::path();
    if (hasJournal && copy.empty())
        engine::Log::Error("Preferences store " + path_.string() +
                           ": the saves in its journal cannot be read here; loading the profile without them");
    sqlite3* file = nullptr;
    // The file in place is opened strictly for reading. The temp copy is opened for writing, since
    // SQLite may have to recover the journal there, and exclusive locking spares it a shared index
    // file.
    const int rc = copy.empty() ? sqlite3_open_v2(ImmutableUri(path_).c_str(), &file,
                                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                                : sqlite3_open_v2((copy / "prefs.db").c_str(), &file, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK && !copy.empty())
        sqlite3_exec(file, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    std::string reason;
    // OpenAt replaces this store's own connection but does not touch file, so the rows flow from
    // file into the new in-memory database. If any of these steps fails, the half-built store is
    // closed and the constructor goes on to its last resort.
    const bool copied = rc == SQLITE_OK && OpenAt(":memory:", reason) == OpenResult::Ok && CopyRows(file);
    if (copied) LogUnknownKinds(file);
    sqlite3_close(file);
    if (!copy.empty()) std::filesystem::remove_all(copy, ec);
    if (!copied) {
        CloseDb();
        return false;
    }
    memoryOnly_ = true;
    readOnly_ = true;
    return true;
}

std::filesystem::path SqlitePreferencesStore::CopyWithJournal() const {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern = (temp / "trellune-prefs-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside pattern itself, so pattern holds the real folder name
    // only after this call.
    if (!mkdtemp(pattern.data())) return {};
    const std::filesystem::path folder = pattern;
    // SQLite finds a journal by the database's name plus "-wal", so the two copies must keep
    // matching names; OpenReadOnlyCopy opens "prefs.db" whatever the original file is called.
    if (std::filesystem::copy_file(path_, folder / "prefs.db", ec) &&
        std::filesystem::copy_file(path_.string() + "-wal", folder / "prefs.db-wal", ec))
        return folder;
    std::filesystem::remove_all(folder, ec);
    return {};
}

void SqlitePreferencesStore::CarryOver(const std::string& aside) {
    sqlite3* from = nullptr;
    // Opened for writing so that a journal moved along with the file can be recovered. The steps
    // stop at the first failure, and the close below runs in either case.
    const bool ok = sqlite3_open_v2(aside.c_str(), &from, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(from, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    CopyRows(from);
    sqlite3_close(from);
    if (ok)
        engine::Log::Warning("Preferences store " + path_.string() +
                             ": the rows of known kinds are carried over from " + aside);
    else
        engine::Log::Error("Preferences store " + path_.string() + ": the rows of " + aside +
                           " cannot be carried over");
}

bool SqlitePreferencesStore::CopyRows(sqlite3* from) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT key, kind, value FROM prefs WHERE kind IN (1, 2)", -1, &rows, nullptr) !=
        SQLITE_OK) {
        engine::Log::Error(std::string("Preferences store: the stored values cannot be read: ") + sqlite3_errmsg(from));
        return false;
    }
    // One transaction around the whole copy makes it all or nothing: a failure halfway leaves none
    // of the copied rows behind.
    bool ok = Exec("BEGIN");
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        // Columns count from 0 and parameters from 1. Binding the value as it was read keeps its
        // stored type, so integers and texts need no separate paths.
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(upsert_, column + 1, sqlite3_column_value(rows, column));
        ok = Step(upsert_, "copy");
    }
    // The loop also ends when reading breaks off, and only SQLITE_DONE proves that the last row
    // was seen. Without this test a partial copy would be committed.
    if (ok && rc != SQLITE_DONE) {
        engine::Log::Error(std::string("Preferences store: the stored values cannot be read: ") + sqlite3_errmsg(from));
        ok = false;
    }
    sqlite3_finalize(rows);
    if (ok) ok = Exec("COMMIT");
    if (!ok) RollbackOpenTransaction();
    return ok;
}

// Swaps the connection and the prepared statements when the file has moved, so callers run it
// before they touch a statement and only outside a transaction, which would be lost with the old
// connection.
void SqlitePreferencesStore::EnsureStillInPlace() {
    if (!db_ || memoryOnly_) return;
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return;
    engine::Log::Error("Preferences store " + path_.string() +
                       " was moved or deleted while the game ran; writing every value afresh there");
    // The old connection still reads the file it opened; its values go to the new one.
    FinalizeStatements();
    sqlite3* old = db_;
    db_ = nullptr;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::string reason;
    // The folder's lock went with it: taken again first, so no second copy starts on the new
    // folder, and none that has started meanwhile is written over.
    if (lock_ && !lock_->Reclaim()) {
        engine::Log::Error("Preferences store " + path_.string() + ": " + lock_->message() +
                           "; values are kept in memory only for this run");
        // With memoryOnly_ set, later calls return at the top, so the move is not handled again
        // and the file is left alone for the rest of the run.
        memoryOnly_ = true;
        if (OpenAt(":memory:", reason) != OpenResult::Ok || !CopyRows(old))
            engine::Log::Error("Preferences store in memory failed: " + reason);
    } else if (OpenAt(path_.string(), reason) != OpenResult::Ok || !CopyRows(old)) {
        engine::Log::Error("Preferences store " + path_.string() + " cannot be written afresh (" + reason +
                           "); values are kept in memory only for this run");
        memoryOnly_ = true;
        if (OpenAt(":memory:", reason) != OpenResult::Ok || !CopyRows(old))
            engine::Log::Error("Preferences store in memory failed: " + reason);
    }
    sqlite3_close(old);
}

std::string SqlitePreferencesStore::MoveAside(const std::string& reason) {
    // Never over another copy moved aside before (two in one second, or a clock set back).
    const std::string stem = path_.string() + ".damaged-" + Timestamp();
    std::string aside = stem;
    std::error_code ec;
    // The "-wal" name is tested too, so a journal left from an earlier move is not overwritten. If
    // "prefs.db.damaged-5000" is taken, "prefs.db.damaged-5000-2" is tried next, then "-3".
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside + "-wal", ec); ++n)
        aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        engine::Log::Error("Preferences store " + path_.string() + " is damaged (" + reason +
                           ") and cannot be moved aside: " + ec.message());
        return {};
    }
    // The journal files belong to the damaged database; keep them next to it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path_.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside + suffix, ec);
    }
    engine::Log::Error("Preferences store " + path_.string() + " is damaged (" + reason + "); moved aside to " + aside +
                       " and starting with a fresh store");
    return aside;
}

// Finalizing a null statement does nothing, so this may run at any stage of opening. The nulls
// matter afterwards: reads and writes take them to mean that no database is usable.
void SqlitePreferencesStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void SqlitePreferencesStore::CloseDb() {
    FinalizeStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePreferencesStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Error(std::string("Preferences store: ") + sql + " failed: " + (error ? error : "unknown error"));
    sqlite3_free(error);
    return false;
}

bool SqlitePreferencesStore::Prepare(sqlite3_stmt*& stmt, const char* sql) {
    return sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK;
}

bool SqlitePreferencesStore::Step(sqlite3_stmt* stmt, const char* what) const {
    int rc = sqlite3_step(stmt);
    // Resetting makes the shared statement ready for its next use, and clearing the bindings keeps
    // this key and value from leaking into it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    engine::Log::Error(std::string("Preferences store: ") + what + " failed: " + sqlite3_errmsg(db_));
    return false;
}

int SqlitePreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    // Without a usable database every read gives the default. Otherwise column 0 is the kind and
    // column 1 the value, and a text under this key also gives the default.
    if (!select_) return defaultValue;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int result = defaultValue;
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == kInt) {
        sqlite3_int64 v = sqlite3_column_int64(select_, 1);
        // SQLite integers have 64 bits: a stored 3000000000 exceeds INT_MAX, 2147483647, and gives
        // the default instead of a cut-off number.
        if (v >= INT_MIN && v <= INT_MAX) {
            result = static_cast<int>(v);
        } else {
            engine::Log::Warning("Preferences value of " + std::string(key) + " is out of range; using the default");
        }
    }
    // A statement left in the middle of its row would keep a read transaction open, so it is reset
    // even though only one row can match.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

std::string SqlitePreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    if (!select_) return result;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == kText) {
        const unsigned char* text = sqlite3_column_text(select_, 1);
        // The length comes from SQLite, not from a terminator, so a text with a zero byte inside
        // is returned whole. It is asked for after sqlite3_column_text, so it counts the bytes of
        // that UTF-8 form.
        result.assign(text ? reinterpret_cast<const char*>(text) : "",
                      static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The kind is not looked at, so a key can be present while GetString still gives its default
    // because an integer is stored there.
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

bool SqlitePreferencesStore::Write(std::string_view key, int kind, const int* intValue,
                                   const std::string_view* textValue) {
    // This comes before the test of upsert_, because reopening the file prepares new statements
    // and may leave them null.
    if (!transaction_.IsOpen()) EnsureStillInPlace();
    if (!upsert_ || transaction_.Refuses()) return false;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, kind);
    // Callers pass exactly one of the two pointers; with neither, the value would be stored as
    // NULL.
    if (intValue) sqlite3_bind_int(upsert_, 3, *intValue);
    if (textValue)
        sqlite3_bind_text(upsert_, 3, textValue->data(), static_cast<int>(textValue->size()), SQLITE_TRANSIENT);
    return transaction_.Record(Step(upsert_, "write"));
}

bool SqlitePreferencesStore::SetInt(std::string_view key, int value) { return Write(key, kInt, &value, nullptr); }

bool SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, kText, nullptr, &value);
}

bool SqlitePreferencesStore::DeleteKey(std::string_view key) {
    if (!transaction_.IsOpen()) EnsureStillInPlace();
    if (!delete_ || transaction_.Refuses()) return false;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that does not exist still counts as success, since the statement runs to its
    // end without removing a row.
    return transaction_.Record(Step(delete_, "delete"));
}

bool SqlitePreferencesStore::DeleteAll() {
    if (!transaction_.IsOpen()) EnsureStillInPlace();
    if (!db_ || transaction_.Refuses()) return false;
    // Only rows go; the table stays, and with it the prepared statements remain usable.
    return transaction_.Record(Exec("DELETE FROM prefs"));
}

void SqlitePreferencesStore::BeginTransaction() {
    if (!transaction_.CanBegin()) return;
    // The last chance to notice a moved file, as writes inside the transaction skip the check.
    EnsureStillInPlace();
    // IMMEDIATE takes the write lock now, so a lock conflict shows here and not at the first
    // write. Without a database, or when BEGIN fails, Begin is told false.
    transaction_.Begin(db_ && Exec("BEGIN IMMEDIATE"));
}

bool SqlitePreferencesStore::Commit() {
    switch (transaction_.EndForCommit()) {
    case TransactionState::Verdict::NoTransaction: return false;
    // Here the writes that did succeed are undone in the database as well, so nothing of the
    // change remains.
    case TransactionState::Verdict::Dropped: RollbackOpenTransaction(); return false;
    case TransactionState::Verdict::Commit: break;
    }
    if (Exec("COMMIT")) return true;
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused.
    RollbackOpenTransaction();
    return false;
}

void SqlitePreferencesStore::Rollback() {
    if (!transaction_.IsOpen()) return;
    transaction_.End();
    RollbackOpenTransaction();
}

void SqlitePreferencesStore::RollbackOpenTransaction() {
    // sqlite3_get_autocommit returns 0 only between a BEGIN and its end. When SQLite has already
    // rolled back by itself, a further ROLLBACK would fail and log a misleading error.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

} // namespace platform
