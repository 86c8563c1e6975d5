/*
 * Holds calls by method name until their time comes. Run picks the due entries, sorts them, calls
 * each one and erases the finished ones at the end. Called methods may schedule or cancel during
 * Run, so entries are addressed by index and cancelling only marks them; erasing earlier would
 * shift the indices still to be used.
 */
#include "engine/core/DelayedCallQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Growing these mid-frame is what allocates.
DelayedCallQueue::DelayedCallQueue() {
    calls_.reserve(64);
    dueScratch_.reserve(64);
}

void DelayedCallQueue::Schedule(Component* target, std::string_view method, double due, double repeat) {
    if (!target) return;
    // The raw pointer serves only for comparison in Cancel and IsPending; the Ref is what Run
    // checks and calls through.
    calls_.push_back({Ref<Component>(target), target, std::string(method), due, repeat, nextOrder_++, false});
}

void DelayedCallQueue::Cancel(const Component* target, std::string_view method) {
    // An empty method name matches every call of the target.
    for (auto& c : calls_)
        if (c.owner == target && (method.empty() || c.method == method)) c.cancelled = true;
}

bool DelayedCallQueue::IsPending(const Component* target, std::string_view method) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner == target && c.target && (method.empty() || c.method == method)) return true;
    return false;
}

void DelayedCallQueue::Run(double now) {
    if (calls_.empty()) return;
    dueScratch_.clear();
    // Indices are gathered before any call is made, so a call scheduled by a called method waits
    // for the next Run, even with no delay.
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + 1e-6) dueScratch_.push_back(i);
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](size_t a, size_t b) {
        const auto& x = calls_[a];
        const auto& y = calls_[b];
        // Calls due at the same time run in the order they were scheduled.
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (size_t idx : dueScratch_) {
        Call& call = calls_[idx];
        // An earlier call in this same pass may have cancelled this one.
        if (call.cancelled) continue;
        Component* target = call.target.Get();
        if (!target || target->isDestroyQueuedComponent()) {
            call.cancelled = true;
            continue;
        }
        // The next time counts from the due time, not from now: due at 1.0 with a repeat of 0.5
        // and run at 1.03, it is next due at 1.5. An entry runs at most once per pass, so a late
        // one catches up over later passes.
        if (call.repeat > 0)
            call.due += call.repeat;
        else
            call.cancelled = true;
        // The call may add delayed calls and move the vector: keep nothing across it.
        const std::string& method = call.method;
        if (!target->CallMethod(method)) {
            Log::Warning("Trying to Invoke method: " + std::string(target->typeName()) + "." + calls_[idx].method +
                         " couldn't be called.");
            calls_[idx].cancelled = true;
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
}

} // namespace engine
