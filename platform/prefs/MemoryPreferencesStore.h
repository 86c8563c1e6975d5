#pragma once
#include "platform/prefs/PreferencesStore.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// In-memory store for tests and for runs that must leave no trace. Transactions keep a
// snapshot, so a rollback restores the state at BeginTransaction.
class MemoryPreferencesStore : public PreferencesStore {
public:
    using Value = std::variant<int, std::string>;

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void BeginTransaction() override;
    bool Commit() override;
    void Rollback() override;

    // Number of commits so far (explicit ones and single writes outside a transaction).
    int CommitCount() const { return commits_; }
    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }

private:
    void Wrote();

    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::map<std::string, Value, std::less<>>> snapshot_;
    int commits_ = 0;
};

} // namespace platform
