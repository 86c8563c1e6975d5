#pragma once

namespace platform {

// Where a store's transaction stands, kept alike by every store: a write that fails inside it
// spoils it, and a spoiled transaction refuses further writes and can only be rolled back.
class TransactionState {
public:
    enum class Verdict { NoTransaction, Dropped, Commit };

    // False (warned) when one is open already: transactions do not nest.
    bool CanBegin() const;
    // A transaction that could not be started is spoiled from the start.
    void Begin(bool started) {
        state_ = started ? State::Open : State::Spoiled;
        beginFailed_ = !started;
    }
    bool IsOpen() const { return state_ != State::None; }
    bool Refuses() const { return state_ == State::Spoiled; }
    // Passes a write's outcome through; a failed one spoils the open transaction.
    bool Record(bool stored) {
        if (!stored && state_ == State::Open) state_ = State::Spoiled;
        return stored;
    }
    // Ends the transaction and says what its commit must do (misuse and drops are logged).
    Verdict EndForCommit();
    void End() { state_ = State::None; }

private:
    enum class State { None, Open, Spoiled };
    State state_ = State::None;
    bool beginFailed_ = false;
};

} // namespace platform
