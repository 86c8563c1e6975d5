/*
 * Holds back each component's Start until Flush, passing queued references between two vectors so
 * that a running Start can add more.
 */
#include "engine/core/StartQueue.h"

#include "engine/core/Component.h"

namespace engine {

// Growing these mid-frame is what allocates.
StartQueue::StartQueue() {
    pending_.reserve(64);
    scratch_.reserve(64);
}

void StartQueue::Add(Component* c) {
    if (c->startCalled_ || c->startQueued_) return;
    c->startQueued_ = true;
    pending_.emplace_back(c);
}

void StartQueue::Flush() {
    for (int round = 0; round < 8 && !pending_.empty(); ++round) {
        scratch_.swap(pending_);
        for (Ref<Component>& ref : scratch_) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start is then skipped, so an inactive component can be queued
            // again by a later Add.
            c->startQueued_ = false;
            if (!c->startCalled_ && c->isActiveAndEnabled()) {
                c->startCalled_ = true;
                c->Start();
            }
        }
        scratch_.clear();
    }
}

} // namespace engine
