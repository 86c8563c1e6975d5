#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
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

// Never destroyed: Bullet objects may be freed while static objects are torn down. It starts
// with a few blocks of each class up to 8 KiB, so that the arrays Bullet grows when more bodies
// touch at once than ever before find room without a heap call (about 300 KiB in all).
FreeLists& Lists() {
    static FreeLists* lists = [] {
        auto* made = new FreeLists;
        for (std::size_t cls = 1; BytesOf(cls) <= 8192; ++cls) Refill(*made, cls, cls <= kSmall ? 4 : 2);
        return made;
    }();
    return *lists;
}

// Carves `count` blocks of one class out of one heap call and puts them on its list.
bool Refill(FreeLists& lists, std::size_t cls, std::size_t count) {
    const std::size_t stride = kHeader + BytesOf(cls);
    auto* slab = static_cast<char*>(std::malloc(stride * count));
    if (!slab) return false;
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

void BulletAllocator::Install() {
    static const bool installed = (btAlignedAllocSetCustom(Allocate, Free), true);
    (void)installed;
    (void)kInstalledAtStartUp;
}

} // namespace engine
