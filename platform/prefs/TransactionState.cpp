/*
 * Decides whether a transaction may begin and what a commit must do, leaving the database work to
 * the store that asks.
 */
#include "platform/prefs/TransactionState.h"

#include "engine/core/Log.h"

namespace platform {

bool TransactionState::CanBegin() const {
    if (state_ == State::None) return true;
    engine::Log::Warning("Preferences transaction already open; nested begin ignored");
    return false;
}

TransactionState::Verdict TransactionState::EndForCommit() {
    State was = state_;
    // Cleared before the verdict is chosen, so the store counts as having no open transaction even
    // when its save is dropped.
    state_ = State::None;
    if (was == State::None) {
        engine::Log::Warning("Preferences commit without an open transaction");
        return Verdict::NoTransaction;
    }
    if (was == State::Spoiled) {
        // Half a save must not reach the store.
        engine::Log::Error(beginFailed_ ? "Preferences save dropped: it could not begin"
                                        : "Preferences save dropped: a write inside it failed");
        return Verdict::Dropped;
    }
    return Verdict::Commit;
}

} // namespace platform
