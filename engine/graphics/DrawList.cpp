/*
 * Keeps the components sorted by key while they come and go. Add appends to entries_ or parks the
 * component in pending_, and Remove leaves a null hole or drops the parked entry. Settle merges
 * both and rebuilds view_, but only when viewStale_ says something changed.
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// The key is read afresh on each call, so a component's order must stay the same from Add to
// Remove, or the binary search misses its entry.
DrawList::Key DrawList::KeyOf(const Component* c) { return {c->gameObject().sceneOrder(), c->sceneOrder()}; }

void DrawList::Add(Component* c) {
    const Key key = KeyOf(c);
    // A component enabled again before the next Settle still has a hole under the same key, so the
    // strict comparison sends it to pending_.
    if (pending_.empty() && (entries_.empty() || entries_.back().key < key)) {
        entries_.push_back({key, c}); // the common case: objects made later go last
    } else {
        pending_.push_back({key, c});
    }
    viewStale_ = true;
}

void DrawList::Remove(Component* c) {
    const Key key = KeyOf(c);
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    if (it != entries_.end() && it->key == key && it->component == c) {
        // The key stays in the hole, which keeps entries_ sorted for later binary searches.
        it->component = nullptr;
        ++holes_;
        viewStale_ = true;
        return;
    }
    for (auto p = pending_.begin(); p != pending_.end(); ++p)
        if (p->component == c) {
            pending_.erase(p);
            viewStale_ = true;
            return;
        }
}

// Closes the holes, then merges the sorted additions from the back, in the room the list keeps.
void DrawList::Merge() {
    if (holes_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = 0;
    }
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    size_t i = entries_.size(), j = pending_.size();
    entries_.resize(i + j);
    // Writing from the back never overwrites an unread entry. Keys 1, 4 with pending 2, 3 are
    // written as 4, 3, 2; then j is 0 and the 1 is already in place.
    for (size_t k = entries_.size(); j > 0;) {
        if (i > 0 && pending_[j - 1].key < entries_[i - 1].key)
            entries_[--k] = entries_[--i];
        else
            entries_[--k] = pending_[--j];
    }
    pending_.clear();
}

const std::vector<Component*>& DrawList::Settle() {
    if (!viewStale_) return view_;
    Merge();
    view_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) view_[i] = entries_[i].component;
    viewStale_ = false;
    return view_;
}

} // namespace engine
