#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Methods called by name at a game time (Invoke, InvokeRepeating). A call whose component is
// destroyed is dropped without a word; a method that is not registered is warned about once.
class DelayedCallQueue {
public:
    DelayedCallQueue();

    void Schedule(Component* target, std::string_view method, double due, double repeat);
    // Every call of target (or only those of method, when given) is dropped.
    void Cancel(const Component* target, std::string_view method);
    bool IsPending(const Component* target, std::string_view method) const;
    // Calls what is due by now, earliest first and in scheduling order for equal times.
    void Run(double now);

private:
    struct Call {
        Ref<Component> target;
        const Component* owner;
        std::string method;
        double due;
        double repeat; // <= 0 once
        uint64_t order;
        bool cancelled;
    };

    std::vector<Call> calls_;
    std::vector<size_t> dueScratch_;
    uint64_t nextOrder_ = 1;
};

} // namespace engine
