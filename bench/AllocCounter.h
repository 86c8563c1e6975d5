#pragma once
#include <cstdint>

// Heap allocations seen while counting is on: every form of global operator new, and
// Bullet's own allocator (which goes to malloc, not operator new).
namespace bench {

struct AllocCounts {
    uint64_t news = 0;
    uint64_t bullet = 0;
};

// Must run before Bullet allocates anything.
void InstallBulletAllocHooks();
void StartCountingAllocs();
AllocCounts StopCountingAllocs();

} // namespace bench
