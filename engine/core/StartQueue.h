#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Components enabled since the last flush that have not had Start yet. Start runs once, before
// the component's first Update, and only while it is active and enabled.
class StartQueue {
public:
    StartQueue();
    void Add(Component* c);
    // Starts what is queued; components enabled by a Start join in later rounds (at most eight).
    void Flush();

private:
    std::vector<Ref<Component>> pending_;
    std::vector<Ref<Component>> scratch_;
};

} // namespace engine
