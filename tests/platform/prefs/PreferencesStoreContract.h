#pragma once
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PreferencesTransaction.h"

#include <gtest/gtest.h>

#include <string>

namespace platformtest {

// The same behaviour is asked of both stores.
inline void ExerciseStore(platform::PreferencesStore& store) {
    EXPECT_EQ(store.GetInt("TotalCubes", 15), 15);
    EXPECT_FALSE(store.HasKey("TotalCubes"));
    store.SetInt("TotalCubes", -7);
    store.SetString("RechargeTime", "-8586000000000000000");
    EXPECT_EQ(store.GetInt("TotalCubes", 15), -7);
    EXPECT_EQ(store.GetString("RechargeTime", ""), "-8586000000000000000");
    // The wrong kind reads as absent.
    EXPECT_EQ(store.GetString("TotalCubes", "none"), "none");
    EXPECT_EQ(store.GetInt("RechargeTime", 3), 3);
    // A key is data, never SQL.
    const std::string odd = "x'); DROP TABLE prefs; --";
    store.SetInt(odd, 1);
    EXPECT_EQ(store.GetInt(odd, 0), 1);
    EXPECT_EQ(store.GetInt("TotalCubes", 15), -7);
    store.DeleteKey("TotalCubes");
    EXPECT_FALSE(store.HasKey("TotalCubes"));
    {
        platform::PreferencesTransaction tx(store);
        store.SetInt("TotalCoins", 500);
    } // not committed: rolled back
    EXPECT_FALSE(store.HasKey("TotalCoins"));
    {
        platform::PreferencesTransaction tx(store);
        store.SetInt("TotalCoins", 500);
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(store.GetInt("TotalCoins", 0), 500);
}

} // namespace platformtest
