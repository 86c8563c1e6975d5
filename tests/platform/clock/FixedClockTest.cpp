/*
 * Checks that a fixed clock keeps the local kind it was built with and that advancing 3600 seconds
 * takes hour 8 to hour 9.
 */
#include <gtest/gtest.h>

#include "platform/clock/FixedClock.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;

TEST(FixedClock, StandsStillUntilAdvanced) {
    platform::FixedClock clock(*DateTime::FromCivil(2024, 5, 1, 8, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.Now().Hour(), 8);
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(clock.Now().Hour(), 9);
}

} // namespace
