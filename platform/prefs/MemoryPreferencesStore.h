#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TransactionState.h"

namespace platform {

// In-memory store for tests and for runs that must leave no trace. Transactions keep a
// snapshot, so a rollback restores the state at BeginTransaction. Tests can make the writes of
// chosen keys fail, as a full disk makes the real store's fail.
class MemoryPreferencesStore : public PreferencesStore {
public:
    using Value = std::variant<int, std::string>;

    int GetInt(std::string_view key, int defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    // Fails while any key is made to fail.
    bool DeleteAll() override;
    void BeginTransaction() override;
    bool Commit() override;
    void Rollback() override;

    // From now on every write of `key` fails (logged as an error).
    void FailWritesOf(std::string key) { failing_.insert(std::move(key)); }
    void ClearFailures() { failing_.clear(); }

    // Number of commits so far (explicit ones and single writes outside a transaction).
    int CommitCount() const { return commits_; }
    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }

private:
    // False when the write must not be made: the transaction is spoiled or the key fails.
    bool MayWrite(std::string_view key);
    void Wrote();

    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::map<std::string, Value, std::less<>>> snapshot_;
    std::set<std::string, std::less<>> failing_;
    TransactionState transaction_;
    int commits_ = 0;
};

} // namespace platform
