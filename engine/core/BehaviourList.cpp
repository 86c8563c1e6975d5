/*
 * Keeps an indexed list of components whose shape changes only in Flush. Add and Remove work in
 * constant time through the index stored in each component, so Flush has to rewrite that index
 * whenever an entry moves, and must not run during a walk.
 */
#include "engine/core/BehaviourList.h"

#include "engine/core/Component.h"

namespace engine {

// slots_ value: >= 0 index in items_, <= -2 index -2-i in pending_, -1 not listed.
void BehaviourList::Add(Component* c) {
    int& s = c->slots_[slot_];
    if (s != -1) return;
    // The third waiting component gets -2 - 2 = -4, and Remove turns that back into index 2.
    s = -2 - static_cast<int>(pending_.size());
    pending_.push_back(c);
}

void BehaviourList::Remove(Component* c) {
    int& s = c->slots_[slot_];
    if (s >= 0) {
        items_[static_cast<size_t>(s)] = nullptr;
        holes_ = true;
    } else if (s <= -2) {
        pending_[static_cast<size_t>(-2 - s)] = nullptr;
    }
    s = -1;
}

void BehaviourList::Flush() {
    if (holes_) {
        size_t w = 0;
        // Closing the holes keeps the order, and the idle bytes move along with their entries.
        for (size_t r = 0; r < items_.size(); ++r) {
            if (Component* c = items_[r]) {
                c->slots_[slot_] = static_cast<int>(w);
                idle_[w] = idle_[r];
                items_[w++] = c;
            }
        }
        items_.resize(w);
        idle_.resize(w);
        holes_ = false;
    }
    for (Component* c : pending_) {
        if (!c) continue;
        c->slots_[slot_] = static_cast<int>(items_.size());
        items_.push_back(c);
        idle_.push_back(honoursIdle_ && c->updateIdle_ ? 1 : 0);
    }
    pending_.clear();
}

void BehaviourList::SetIdle(Component* c, bool idle) {
    const int s = c->slots_[slot_];
    // A pending component has no idle byte yet; Flush reads its flag when it joins.
    if (honoursIdle_ && s >= 0) idle_[static_cast<size_t>(s)] = idle ? 1 : 0;
}

} // namespace engine
