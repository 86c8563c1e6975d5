#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/clock/TimeZoneWatch.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeZoneWatch;

// TZ changed the way another program or the user would: without calling tzset(), so only the
// watch can make the C library see it. The old zone is back when the test ends.
class ZoneChange {
public:
    ZoneChange() {
        if (const char* old = std::getenv("TZ")) old_ = old;
    }
    ~ZoneChange() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        TimeZoneWatch::CheckNow();
    }
    void To(const char* zone) { setenv("TZ", zone, 1); }

private:
    std::optional<std::string> old_;
};

std::int64_t OffsetNow() {
    const DateTime utc = *DateTime::FromCivil(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    return utc.ToLocalTime().OffsetSeconds();
}

// Conversions between looks use the zone already read, so a clock read every frame costs no
// re-read of TZ or of the zone file; a look takes up the change.
TEST(TimeZoneWatch, AZoneChangeIsTakenUpAtTheNextLookNotAtEveryConversion) {
    ZoneChange change;
    change.To("UTC-3");
    TimeZoneWatch::CheckNow();
    EXPECT_EQ(OffsetNow(), 3 * 3600);

    change.To("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(OffsetNow(), 3 * 3600) << "a conversion inside the interval re-read TZ";
    TimeZoneWatch::CheckNow();
    EXPECT_EQ(OffsetNow(), -5 * 3600);

    // Back to the same text: nothing to re-read, and the zone stays right.
    TimeZoneWatch::CheckNow();
    EXPECT_EQ(OffsetNow(), -5 * 3600);
}

TEST(TimeZoneWatch, UnsettingTzFallsBackToTheMachineZone) {
    ZoneChange change;
    change.To("UTC-3");
    TimeZoneWatch::CheckNow();
    ASSERT_EQ(OffsetNow(), 3 * 3600);
    unsetenv("TZ");
    TimeZoneWatch::CheckNow();
    std::tm local{};
    const std::time_t t = 1705320000; // 2024-01-15 12:00 UTC
    localtime_r(&t, &local);
    EXPECT_EQ(OffsetNow(), local.tm_gmtoff);
}

} // namespace
