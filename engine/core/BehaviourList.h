#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Components that take one per-frame callback. Components enabled during a phase wait in a
// pending list and join at the next Flush; removed ones leave a hole that Flush closes, so the
// list never changes shape while a phase walks it. Beside each entry the list keeps whether its
// component is idle, so a walk passes an idle one by without touching it.
class BehaviourList {
public:
    // Room for the components of a large level, so enabling them mid-run does not allocate.
    // With `honoursIdle`, the list follows the components' idle flags (the Update list does).
    explicit BehaviourList(int slot, bool honoursIdle = false) : slot_(slot), honoursIdle_(honoursIdle) {
        items_.reserve(1024);
        idle_.reserve(1024);
        pending_.reserve(256);
    }
    void Add(Component* c);
    void Remove(Component* c);
    void Flush();
    // Mirrors the component's idle flag, which the component keeps itself.
    void SetIdle(Component* c, bool idle);
    // Entries may be null (removed during the walk).
    const std::vector<Component*>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    Component* at(size_t i) const { return items_[i]; }
    // The entry's component, or null when it was removed or is idle.
    Component* awake(size_t i) const { return idle_[i] ? nullptr : items_[i]; }

private:
    int slot_;
    bool honoursIdle_;
    bool holes_ = false;
    std::vector<Component*> items_;
    std::vector<unsigned char> idle_; // one per entry of items_
    std::vector<Component*> pending_;
};

} // namespace engine
