#include "platform/prefs/MemoryPreferencesStore.h"

#include "engine/core/Log.h"

namespace platform {

int MemoryPreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

void MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote();
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Wrote();
}

bool MemoryPreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Wrote();
}

void MemoryPreferencesStore::DeleteAll() {
    values_.clear();
    Wrote();
}

void MemoryPreferencesStore::BeginTransaction() {
    if (snapshot_) {
        engine::Log::Warning("Preferences transaction already open; nested begin ignored");
        return;
    }
    snapshot_ = values_;
}

bool MemoryPreferencesStore::Commit() {
    if (!snapshot_) {
        engine::Log::Warning("Preferences commit without an open transaction");
        return false;
    }
    snapshot_.reset();
    ++commits_;
    return true;
}

void MemoryPreferencesStore::Rollback() {
    if (!snapshot_) return;
    values_ = std::move(*snapshot_);
    snapshot_.reset();
}

void MemoryPreferencesStore::Wrote() {
    if (!snapshot_) ++commits_;
}

} // namespace platform
