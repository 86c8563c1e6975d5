#include "platform/prefs/MemoryPreferencesStore.h"

#include "platform/prefs/PreferencesStoreContract.h"

#include <gtest/gtest.h>

namespace {

using platform::MemoryPreferencesStore;
using platformtest::ExerciseStore;

TEST(MemoryPreferencesStore, Behaves) {
    MemoryPreferencesStore store;
    ExerciseStore(store);
}

} // namespace
