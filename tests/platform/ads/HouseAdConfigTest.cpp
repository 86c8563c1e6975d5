/*
 * Checks that house ad settings parse line by line, with a bad line leaving its field at the
 * default and later lines still read.
 */
#include <gtest/gtest.h>

#include "platform/ads/HouseAdConfig.h"

namespace {

using platform::HouseAdConfig;

TEST(HouseAdConfig, ParsesItsFileAndSkipsBadLines) {
    HouseAdConfig c = HouseAdConfig::Parse(
        "# house ads\nfill_rate = 0.25\nload_delay_ms=10\nad_seconds=abc\n"
        "title = Try Trellune Gold\nbogus=1\nseed=3\n");
    EXPECT_DOUBLE_EQ(c.fillRate, 0.25);
    EXPECT_EQ(c.loadDelayMs, 10);
    EXPECT_EQ(c.adSeconds, HouseAdConfig{}.adSeconds);
    EXPECT_EQ(c.title, "Try Trellune Gold");
    EXPECT_EQ(c.seed, 3u);
    // 7 is not taken over as a rate.
    EXPECT_DOUBLE_EQ(HouseAdConfig::Parse("fill_rate=7").fillRate, HouseAdConfig{}.fillRate);
}

} // namespace
