#pragma once
#include <cstdint>

// Heap allocations seen while counting is on, from every thread: each call of the malloc family
// (malloc, calloc, realloc, memalign, posix_memalign, aligned_alloc, valloc), which is what
// operator new, the C++ library, Bullet, SDL and the GL driver all end in.
namespace bench {

struct AllocCounts {
    uint64_t mallocs = 0;
};

// False when this build cannot see the malloc family (the address sanitizer owns it).
bool AllocCountingAvailable();
void StartCountingAllocs();
// The counts so far; counting goes on.
AllocCounts AllocsSoFar();
AllocCounts StopCountingAllocs();

} // namespace bench
