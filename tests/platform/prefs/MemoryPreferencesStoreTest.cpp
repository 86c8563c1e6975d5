/*
 * Runs the shared store contract on the in-memory store, then checks its own switch for failing
 * writes.
 */
#include <gtest/gtest.h>

#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/PreferencesStoreContract.h"

namespace {

using platform::MemoryPreferencesStore;
using platformtest::ExerciseStore;
using platformtest::ExpectAFailedWriteDropsTheWholeSave;

TEST(MemoryPreferencesStore, Behaves) {
    MemoryPreferencesStore store;
    ExerciseStore(store);
}

TEST(MemoryPreferencesStore, ASaveWithAFailedWriteIsDroppedWhole) {
    MemoryPreferencesStore store;
    // The switch is passed as a callback because the contract first needs a good save, which sets
    // the three keys to 1.
    ExpectAFailedWriteDropsTheWholeSave(store, [&] { store.FailWritesOf("HighScore"); });
    EXPECT_FALSE(store.DeleteAll()) << "clearing writes the failing key too";
    // The refused clearing leaves the value from that first save.
    EXPECT_EQ(store.GetInt("HighScore", -1), 1);
    store.ClearFailures();
    EXPECT_TRUE(store.SetInt("HighScore", 4));
    EXPECT_EQ(store.GetInt("HighScore", -1), 4);
}

} // namespace
