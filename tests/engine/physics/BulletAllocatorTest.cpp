#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>
#include <vector>

#include "engine/physics/BulletAllocator.h"

// Bullet keeps a small array for every pair of touching bodies; the first time a body touches
// more boxes at once than ever before, the arrays of the new pairs find room without a heap call,
// and blocks given back are used again.
TEST(BulletAllocator, HasRoomForTheSmallArraysOfManyTouchingPairsFromStartUp) {
    engine::BulletAllocator::Install();
    const std::size_t before = engine::BulletAllocator::heapCalls();
    std::vector<void*> blocks;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 200; ++i)
            for (int pointers : {1, 2, 5}) {
                void* p = btAlignedAlloc(pointers * static_cast<int>(sizeof(void*)), 16);
                ASSERT_NE(p, nullptr);
                blocks.push_back(p);
            }
        for (void* p : blocks) btAlignedFree(p);
        blocks.clear();
    }
    EXPECT_EQ(engine::BulletAllocator::heapCalls(), before);
    void* big = btAlignedAlloc(1 << 20, 16); // too big for the lists: straight to the heap
    EXPECT_EQ(engine::BulletAllocator::heapCalls(), before + 1);
    btAlignedFree(big);
}
