#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// Size classes: 16-byte steps up to 1 KiB, then powers of two up to 64 KiB; bigger blocks go
// straight to the heap. Each block carries its class in a 16-byte header, which keeps the block
// as aligned as the heap's own.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSmall = 64; // classes 1..64: 16 B .. 1 KiB
constexpr std::size_t kLarge = 6;  // classes 65..70: 2 KiB .. 64 KiB
constexpr std::size_t kClasses = kSmall + kLarge;
constexpr std::size_t kHeader = 16;
constexpr std::size_t kDirect = 0; // class of a block that bypasses the lists

std::size_t ClassOf(std::size_t size) {
    if (size <= kSmall * kGrain) return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
    std::size_t bytes = 2 * kSmall * kGrain;
    for (std::size_t cls = kSmall + 1; cls <= kClasses; ++cls, bytes *= 2)
        if (size <= bytes) return cls;
    return kDirect;
}

std::size_t BytesOf(std::size_t cls) {
    return cls <= kSmall ? cls * kGrain : (2 * kSmall * kGrain) << (cls - kSmall - 1);
}

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::mutex mutex;
    FreeBlock* heads[kClasses + 1] = {};
};

void Push(FreeLists& lists, std::size_t cls, void* p) {
    auto* block = static_cast<FreeBlock*>(p);
    block->next = lists.heads[cls];
    lists.heads[cls] = block;
}

bool Refill(FreeLists& lists, std::size_t cls, std::size_t count);

// Blocks of each class the lists start with. Bullet keeps a small array of a few pointers for
// every pair of touching bodies (a compound's list of contact manifolds and of its child
// algorithms), so the first time a body touches more boxes at once than ever before it asks for
// several of the smallest blocks: those start with room for hundreds of pairs (about 60 KiB).
// Of every other class up to 8 KiB a few blocks are kept, for the arrays Bullet grows (about
// 300 KiB in all).
std::size_t StartBlocks(std::size_t cls) {
    if (BytesOf(cls) <= 64) return 256;
    return cls <= kSmall ? 4 : 2;
}

// A count for tests and benchmarks only: the direct path takes no lock for it.
std::atomic<std::size_t> gHeapCalls{0};

// Never destroyed: Bullet objects may be freed while static objects are torn down.
FreeLists& Lists() {
    static FreeLists* lists = [] {
        auto* made = new FreeLists;
        for (std::size_t cls = 1; BytesOf(cls) <= 8192; ++cls) Refill(*made, cls, StartBlocks(cls));
        return made;
    }();
    return *lists;
}

// Carves `count` blocks of one class out of one heap call and puts them on its list.
bool Refill(FreeLists& lists, std::size_t cls, std::size_t count) {
    const std::size_t stride = kHeader + BytesOf(cls);
    auto* slab = static_cast<char*>(std::malloc(stride * count));
    if (!slab) return false;
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i, slab += stride) {
        *reinterpret_cast<std::size_t*>(slab) = cls;
        Push(lists, cls, slab + kHeader);
    }
    return true;
}

void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == kDirect) {
        auto* raw = static_cast<char*>(std::malloc(kHeader + size));
        if (!raw) return nullptr;
        gHeapCalls.fetch_add(1, std::memory_order_relaxed);
        *reinterpret_cast<std::size_t*>(raw) = kDirect;
        return raw + kHeader;
    }
    FreeLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    // Small blocks come sixteen to a heap call: a new high of one size costs the heap rarely.
    if (!lists.heads[cls] && !Refill(lists, cls, cls <= kSmall ? 16 : 1)) return nullptr;
    FreeBlock* block = lists.heads[cls];
    lists.heads[cls] = block->next;
    return block;
}

void Free(void* p) {
    if (!p) return;
    char* raw = static_cast<char*>(p) - kHeader;
    const std::size_t cls = *reinterpret_cast<std::size_t*>(raw);
    if (cls == kDirect) {
        std::free(raw);
        return;
    }
    FreeLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    Push(lists, cls, p);
}

// Before main, so no Bullet block made by another allocator is ever given back to this one.
const bool kInstalledAtStartUp = (BulletAllocator::Install(), true);

} // namespace

std::size_t BulletAllocator::heapCalls() {
    Lists(); // the lists' first room counts too
    return gHeapCalls.load(std::memory_order_relaxed);
}

void BulletAllocator::Install() {
    static const bool installed = (btAlignedAllocSetCustom(Allocate, Free), true);
    (void)installed;
    (void)kInstalledAtStartUp;
}

} // namespace engine
