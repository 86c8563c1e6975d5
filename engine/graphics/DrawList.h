#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components of one kind in scene order (the order their objects were made, then the order of
// the components on each), kept up to date as they are enabled and disabled, so that a frame
// reads what it draws without walking every object of the scene. Additions wait in a side list
// and removals leave holes until the next Settle, so a level's thousands of enables and disables
// cost no reshuffle each.
class DrawList {
public:
    DrawList() {
        entries_.reserve(256);
        pending_.reserve(64);
    }
    void Add(Component* c);
    void Remove(Component* c);
    // The list in scene order with this frame's changes merged; null entries are to be passed by.
    const std::vector<Component*>& Settle();
    std::size_t size() const { return entries_.size() + pending_.size() - holes_; }

private:
    struct Key {
        std::uint64_t object, component;
        bool operator<(const Key& o) const { return object != o.object ? object < o.object : component < o.component; }
        bool operator==(const Key& o) const = default;
    };
    struct Entry {
        Key key;
        Component* component;
    };
    static Key KeyOf(const Component* c);
    void Merge();

    std::vector<Entry> entries_; // sorted by key
    std::vector<Entry> pending_; // added since the last Settle, in any order
    std::vector<Component*> view_;
    std::size_t holes_ = 0;
    bool viewStale_ = true;
};

} // namespace engine
