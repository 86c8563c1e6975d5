#pragma once
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PreferencesTransaction.h"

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

// A save in which one write fails is dropped whole: the writes after the failed one are refused,
// Commit reports it with an error line, the store keeps the save before, and the next save works.
// `failWritesOfHighScore` makes every later write of "HighScore" fail.
inline void ExpectAFailedWriteDropsTheWholeSave(platform::PreferencesStore& store,
                                                const std::function<void()>& failWritesOfHighScore) {
    const char* keys[] = {"TotalCoins", "HighScore", "TotalCubes"};
    {
        platform::PreferencesTransaction save(store);
        for (const char* key : keys) EXPECT_TRUE(store.SetInt(key, 1)) << key;
        ASSERT_TRUE(save.Commit());
    }
    failWritesOfHighScore();
    engine::LogCapture log;
    {
        platform::PreferencesTransaction save(store);
        EXPECT_TRUE(store.SetInt("TotalCoins", 2));
        EXPECT_FALSE(store.SetInt("HighScore", 2));
        EXPECT_FALSE(store.SetInt("TotalCubes", 2)) << "a write after the failed one is refused";
        EXPECT_FALSE(store.SetString("RechargeTime", "2"));
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Preferences save dropped: a write inside it failed"));
    for (const char* key : keys) EXPECT_EQ(store.GetInt(key, -1), 1) << key;
    EXPECT_FALSE(store.HasKey("RechargeTime"));
    {
        platform::PreferencesTransaction save(store);
        EXPECT_TRUE(store.SetInt("TotalCoins", 3));
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_EQ(store.GetInt("TotalCoins", -1), 3);
}

} // namespace platformtest
