/*
 * Replaces the process's malloc family with thin wrappers that add one to a shared counter while
 * counting is on, then hand over to glibc. The start, read and stop functions below only switch
 * the flag and read the counter, so one count serves the whole process and a second start wipes
 * the first. Under the address sanitizer no wrapper is built and the counts stay at zero.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gMallocs{0};

[[maybe_unused]] void Count() { // unused under the address checks, which own malloc
    // Relaxed order is enough, as the counter guards no other data; the atomic add still loses no
    // call when threads allocate together.
    if (gCounting.load(std::memory_order_relaxed)) gMallocs.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
namespace bench {
bool AllocCountingAvailable() { return false; }
} // namespace bench
#else
// The glibc allocator under its own names; defining the public ones here puts every caller in
// the process, shared libraries included, through the counter (glibc supports this interposition).
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}
// Freeing is passed on without being counted.
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t align, std::size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    // The alignment must be a power of two and at least a pointer's size: 24 fails because 24 & 23
    // is 16. A refused call returns before Count, so it is not counted.
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    // The error is the return value, and the caller's pointer is left untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    Count();
    return __libc_pvalloc(size);
}
}

namespace bench {
bool AllocCountingAvailable() { return true; }
} // namespace bench
#endif

namespace bench {

void StartCountingAllocs() {
    // Zeroed before the flag goes up; the other way round, calls counted in between would be
    // wiped.
    gMallocs.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_relaxed);
}

AllocCounts AllocsSoFar() { return {gMallocs.load(std::memory_order_relaxed)}; }

AllocCounts StopCountingAllocs() {
    gCounting.store(false, std::memory_order_relaxed);
    return AllocsSoFar();
}

} // namespace bench
