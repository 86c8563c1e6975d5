#pragma once
#include "platform/prefs/PreferencesStore.h"

namespace platform {

// Scope of one atomic save: begins on construction, rolls back on destruction unless committed.
class PreferencesTransaction {
public:
    explicit PreferencesTransaction(PreferencesStore& store) : store_(store) { store_.BeginTransaction(); }
    ~PreferencesTransaction() {
        if (open_) store_.Rollback();
    }
    PreferencesTransaction(const PreferencesTransaction&) = delete;
    PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;

    bool Commit() {
        open_ = false;
        return store_.Commit();
    }

private:
    PreferencesStore& store_;
    bool open_ = true;
};

} // namespace platform
