/*
 * Owns the coroutine frames of started routines and steps them once their waits end. Start and Run
 * both go through Resume, which runs a routine to its next wait and fixes when that wait may end.
 * Stopping only marks an entry; Run frees marked frames after its loop, and Clear frees them all.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Growing the list mid-frame is what allocates.
RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) { routines_.reserve(64); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    const uint64_t id = nextId_++;
    routines_.push_back({id, routine.Release(), Ref<Component>(owner), owner, false});
    // Runs to the first wait before the caller gets the handle, so the routine may already be
    // finished by then.
    Resume(routines_.size() - 1);
    return {id};
}

void RoutineScheduler::Resume(size_t index) {
    // Copied out because the resumed body may start routines and reallocate the list; entries are
    // looked up by index again afterwards.
    Routine::Handle h = routines_[index].handle;
    h.resume();

    auto& promise = h.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A timed routine failed: ") + e.what());
        } catch (...) {
            Log::Error("A timed routine failed");
        }
        promise.error = nullptr;
        routines_[index].stopped = true;
        return;
    }
    if (h.done()) {
        routines_[index].stopped = true;
        return;
    }
    RoutineWait& wait = promise.wait;
    // Run skips the routine until the frame count passes this, so it advances at most once per
    // frame.
    wait.afterFrame = time_.frameCount();
    // A 1.5 second wait begun at game time 10 ends at 11.5.
    if (wait.kind == RoutineWait::Kind::Seconds) wait.until = time_.timeAsDouble() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::Routine && promise.pendingChild) {
        Routine child = std::move(*promise.pendingChild);
        promise.pendingChild.reset();
        Component* owner = routines_[index].owner.Get();
        // The child runs to its first wait here. An empty child yields id 0, which matches no
        // entry, so the parent continues next frame.
        const RoutineHandle childHandle = Start(owner, std::move(child));
        h.promise().wait.routineId = childHandle.id;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Only marks, since a routine may stop itself while its frame is executing; it then runs on to
    // its next wait.
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Matches the raw address because the Ref reads null once the owner's handles are killed.
    for (auto& r : routines_)
        if (r.ownerRaw == owner) r.stopped = true;
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& r) { return !r.stopped; }));
}

bool RoutineScheduler::IsReady(const RoutineWait& w, double now) const {
    switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    // The small tolerance keeps rounding in the clock from costing an extra frame.
    case RoutineWait::Kind::Seconds: return now + 1e-6 >= w.until;
    case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
    case RoutineWait::Kind::Async: return !w.async || w.async->isDone();
    case RoutineWait::Kind::Routine:
        // An id no longer in the list counts as finished.
        return std::none_of(routines_.begin(), routines_.end(),
                            [&](const Entry& o) { return o.id == w.routineId && !o.stopped; });
    }
    return false;
}

void RoutineScheduler::Run() {
    // Routines started during the loop lie past this count; they have already run to their first
    // wait.
    const size_t count = routines_.size();
    const double now = time_.timeAsDouble();
    const uint64_t frame = time_.frameCount();
    for (size_t i = 0; i < count; ++i) {
        Entry& r = routines_[i];
        if (r.stopped) continue;
        if (!r.owner || r.owner->isDestroyQueuedComponent()) {
            r.stopped = true;
            continue;
        }
        const RoutineWait& w = r.handle.promise().wait;
        if (frame <= w.afterFrame) continue;
        // Resume may reallocate the list, so r must not be used after this.
        if (IsReady(w, now)) Resume(i);
    }
    // Freed only after the loop, so indices stay valid while routines run.
    for (auto& r : routines_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const Entry& r) { return !r.handle; });
}

} // namespace engine
