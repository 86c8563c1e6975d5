/*
 * Hands out one cleared list per nesting depth, so leases must end in reverse order.
 */
#include "engine/core/TreeScratch.h"

namespace engine {

TreeScratch::Lease::Lease(TreeScratch& owner) : owner_(owner), list_(owner.Take()) {}

std::vector<GameObject*>& TreeScratch::Take() {
    // Each list is its own allocation, so references held by outer leases survive growth of
    // lists_.
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& list = *lists_[depth_++];
    list.clear();
    return list;
}

} // namespace engine
