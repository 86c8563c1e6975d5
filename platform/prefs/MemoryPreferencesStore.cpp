/*
 * Keeps int and string preferences in a map, with writes that can be grouped and undone. The
 * setters and DeleteKey first ask MayWrite, then change values_ and call Wrote. BeginTransaction
 * copies the map into snapshot_; Commit discards the copy, or restores it when transaction_
 * reports the group as dropped, and Rollback restores it.
 */
#include "platform/prefs/MemoryPreferencesStore.h"

#include "engine/core/Log.h"

namespace platform {

int MemoryPreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key stored as a string gives the default here; nothing is converted, so "5" is not read as
    // 5.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool MemoryPreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryPreferencesStore::MayWrite(std::string_view key) {
    if (transaction_.Refuses()) return false;
    if (failing_.find(key) == failing_.end()) return true;
    engine::Log::Error("Preferences store: write of " + std::string(key) + " failed");
    // Telling transaction_ about the failure is what lets it refuse later writes and drop the
    // group at Commit.
    return transaction_.Record(false);
}

bool MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    if (!MayWrite(key)) return false;
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote();
    return true;
}

bool MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!MayWrite(key)) return false;
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Wrote();
    return true;
}

bool MemoryPreferencesStore::DeleteKey(std::string_view key) {
    if (!MayWrite(key)) return false;
    auto it = values_.find(key);
    // Deleting a missing key succeeds but changes nothing, so it does not count as a commit.
    if (it == values_.end()) return true;
    values_.erase(it);
    Wrote();
    return true;
}

bool MemoryPreferencesStore::DeleteAll() {
    if (transaction_.Refuses()) return false;
    // Clearing writes every key, so it fails while any key fails.
    if (!failing_.empty()) return MayWrite(*failing_.begin());
    values_.clear();
    Wrote();
    return true;
}

void MemoryPreferencesStore::BeginTransaction() {
    // A refused begin must leave snapshot_ alone, or Rollback would restore a later state.
    if (!transaction_.CanBegin()) return;
    transaction_.Begin(true);
    snapshot_ = values_;
}

bool MemoryPreferencesStore::Commit() {
    switch (transaction_.EndForCommit()) {
    case TransactionState::Verdict::NoTransaction: return false;
    case TransactionState::Verdict::Dropped:
        values_ = std::move(*snapshot_);
        snapshot_.reset();
        return false;
    case TransactionState::Verdict::Commit: break;
    }
    snapshot_.reset();
    ++commits_;
    return true;
}

void MemoryPreferencesStore::Rollback() {
    if (!transaction_.IsOpen()) return;
    transaction_.End();
    values_ = std::move(*snapshot_);
    snapshot_.reset();
}

void MemoryPreferencesStore::Wrote() {
    // Writes inside a transaction are counted together by Commit: three SetInt calls add 3 outside
    // one, but 1 inside.
    if (!transaction_.IsOpen()) ++commits_;
}

} // namespace platform
