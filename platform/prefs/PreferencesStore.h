#pragma once
#include <string>
#include <string_view>

namespace platform {

// Persistent key/value store of 32-bit integers and texts. An integer and a text never share a
// key: setting one kind replaces the other, and reading the wrong kind yields the default.
// Main thread only.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Every write returns false when it was not made (the reason is logged).
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Groups the writes until Commit into one atomic change (one profile save). Writes outside a
    // transaction are committed one by one. Transactions do not nest. A write that fails inside
    // a transaction spoils all of it: the writes after it are refused, and Commit rolls the whole
    // change back. A transaction that cannot begin is spoiled from the start.
    virtual void BeginTransaction() = 0;
    // Returns false (and logs) when the change could not be stored; nothing of it is kept then.
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
};

} // namespace platform
