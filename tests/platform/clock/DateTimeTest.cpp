#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

DateTime Civil(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, kind);
}

TEST(DateTime, CivilFieldsAndTicks) {
    DateTime t = Civil(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    // 1970-01-01 is 62135596800 s after 0001-01-01.
    EXPECT_EQ(Civil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), 621355968000000000LL);
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(0, 1, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
}

TEST(DateTime, UtcBinaryRoundTripSetsBit62) {
    DateTime t = Civil(2024, 3, 14, 21, 5, 7, DateTimeKind::Utc);
    std::int64_t binary = t.ToBinary();
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 1u);
    std::optional<DateTime> back = DateTime::FromBinary(binary);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), t.Ticks());
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseStorageText(t.ToStorageText())->Ticks(), t.Ticks());
}

TEST(DateTime, LocalTimeIsStoredAsNegativeUtcTicks) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime local = Civil(2024, 1, 15, 10, 30, 0, DateTimeKind::Local); // UTC+1 in winter
    std::int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(local.ToStorageText().front(), '-');
    // Bits 0-61 hold the UTC instant, 09:30.
    std::int64_t utcTicks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & 0x3FFFFFFFFFFFFFFFULL);
    EXPECT_EQ(utcTicks, Civil(2024, 1, 15, 9, 30, 0, DateTimeKind::Utc).Ticks());
    std::optional<DateTime> back = DateTime::ParseStorageText(local.ToStorageText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    EXPECT_EQ(back->Ticks(), local.Ticks());
}

TEST(DateTime, StoredLocalTimeIsTheSameInstantInAnotherZone) {
    std::string stored;
    DateTime utcInstant;
    {
        TimeZone paris("CET-1CEST,M3.5.0,M10.5.0/3");
        DateTime local = Civil(2024, 7, 1, 12, 0, 0, DateTimeKind::Local); // summer: UTC+2
        utcInstant = local.ToUniversalTime();
        EXPECT_EQ(utcInstant.Hour(), 10);
        stored = local.ToStorageText();
    }
    TimeZone newYork("EST5EDT,M3.2.0,M11.1.0"); // summer: UTC-4
    std::optional<DateTime> loaded = DateTime::ParseStorageText(stored);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Hour(), 6);
    EXPECT_EQ(loaded->ToUniversalTime().Ticks(), utcInstant.Ticks());
}

TEST(DateTime, EarliestLocalTimeEastOfGreenwichRoundTrips) {
    TimeZone zone("UTC-3");
    DateTime min = DateTime::FromTicks(0, DateTimeKind::Local);
    std::optional<DateTime> back = DateTime::FromBinary(min.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), 0);
}

TEST(DateTime, ParsingRejectsWhatIsNotADecimal64BitNumber) {
    for (const char* text : {"abc", "", "12a", " 12", "9223372036854775808", "-9223372036854775809", "1e5", "+-1"}) {
        EXPECT_FALSE(DateTime::ParseStorageText(text)) << text;
    }
    // Bits 0-61 beyond 9999-12-31 are not a date-time either.
    EXPECT_FALSE(DateTime::ParseStorageText("4611686018427387903"));
    EXPECT_TRUE(DateTime::ParseStorageText("0"));
}

TEST(DateTime, ArithmeticComparisonAndClamping) {
    DateTime t = Civil(2024, 12, 31, 23, 59, 30, DateTimeKind::Local);
    DateTime later = t.AddSeconds(60);
    EXPECT_EQ(later.Year(), 2025);
    EXPECT_EQ(later.Minute(), 0);
    EXPECT_EQ(later.Second(), 30);
    EXPECT_GT(later, t);
    EXPECT_DOUBLE_EQ(later.SecondsSince(t), 60.0);
    EXPECT_EQ(t.AddDays(7).Day(), 7);
    EXPECT_EQ(t.AddDays(-1).Day(), 30);
    EXPECT_EQ(t.Date().Hour(), 0);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-5).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTime, DefaultTextForm) {
    EXPECT_EQ(Civil(2024, 3, 14, 21, 5, 7, DateTimeKind::Local).ToString(), "3/14/2024 9:05:07 PM");
    EXPECT_EQ(DateTime::MinValue().ToString(), "1/1/0001 12:00:00 AM");
    EXPECT_EQ(Civil(2024, 11, 2, 12, 0, 0, DateTimeKind::Local).ToString(), "11/2/2024 12:00:00 PM");
}

} // namespace
