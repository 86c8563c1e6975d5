#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// The timed routines of every component: each runs to its first wait when started and is
// resumed by Run once its wait is over. A routine stops with its owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    int runningCount() const;
    // Resumes every routine whose wait is over, then frees those that finished or stopped.
    void Run();
    // Frees every routine frame, running or not.
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerRaw;
        bool stopped;
    };

    void Resume(size_t index);
    bool IsReady(const RoutineWait& wait, double now) const;

    const Time& time_;
    std::vector<Entry> routines_;
    uint64_t nextId_ = 1;
};

} // namespace engine
