#pragma once
#include <cstddef>

namespace engine {

// Bullet's heap calls, kept in free lists by size: the pairs, contact manifolds and tree nodes
// that Bullet makes and drops as bodies meet and part come back from the lists, so a steady
// physics step allocates nothing. Bullet is switched to it before it allocates anything (at
// start-up); Install is idempotent and is called by the physics world too. The lists start with
// room for the arrays of many touching pairs and only ever grow to what Bullet held at once.
class BulletAllocator {
public:
    static void Install();
    // Heap calls made for Bullet so far (list refills and blocks too big for the lists).
    static std::size_t heapCalls();
};

} // namespace engine
