/*
 * Checks how a date-time turns into ticks, stored text and display text, and how local times
 * behave around daylight saving switches. Ticks count 100 ns steps from 0001-01-01, and the stored
 * number keeps the kind in its top two bits, above the ticks. Zone-dependent tests hold a TimeZone
 * object while they build and read Local values, since the same wall clock is another instant in
 * another zone. The switch tests use zones whose clocks shift by 60 minutes and one that shifts by
 * 30.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "support/TimeZone.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;

using testsupport::TimeZone;

// The optional is dereferenced directly, so the arguments must name a real date and time;
// impossible dates are tested through FromCivil itself.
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
    // 2023 has no 29 February, years start at 1 and months end at 12; each of these gives an empty
    // optional.
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(0, 1, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
}

TEST(DateTime, UtcBinaryRoundTripSetsBit62) {
    DateTime t = Civil(2024, 3, 14, 21, 5, 7, DateTimeKind::Utc);
    std::int64_t binary = t.ToBinary();
    // The shift leaves bits 63 and 62, which read 01 for Utc, so the stored number stays positive.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 1u);
    std::optional<DateTime> back = DateTime::FromBinary(binary);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), t.Ticks());
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseStorageText(t.ToStorageText())->Ticks(), t.Ticks());
}

TEST(DateTime, LocalTimeIsStoredAsNegativeUtcTicks) {
    // POSIX zone strings count hours west of Greenwich, so CET-1 is one hour ahead of UTC.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime local = Civil(2024, 1, 15, 10, 30, 0, DateTimeKind::Local); // UTC+1 in winter
    std::int64_t binary = local.ToBinary();
    // A Local value has bit 63 set, the sign bit, which is why its text starts with a minus.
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
        // This zone object goes out of scope before the next is made, so the two settings do not
        // overlap.
        TimeZone paris("CET-1CEST,M3.5.0,M10.5.0/3");
        DateTime local = Civil(2024, 7, 1, 12, 0, 0, DateTimeKind::Local); // summer: UTC+2
        utcInstant = local.ToUniversalTime();
        EXPECT_EQ(utcInstant.Hour(), 10);
        stored = local.ToStorageText();
    }
    TimeZone newYork("EST5EDT,M3.2.0,M11.1.0"); // summer: UTC-4
    std::optional<DateTime> loaded = DateTime::ParseStorageText(stored);
    ASSERT_TRUE(loaded);
    // 12:00 at UTC+2 is 10:00 UTC, which New York shows as 06:00 at UTC-4.
    EXPECT_EQ(loaded->Hour(), 6);
    EXPECT_EQ(loaded->ToUniversalTime().Ticks(), utcInstant.Ticks());
}

// The night a zone's clocks go back: a wall-clock time shown twice, once before the switch and
// once after it, `shiftMinutes` apart.
struct RepeatedHour {
    const char* zone;
    // For New York, 06:30 UTC is 01:30 at UTC-5, and 60 minutes earlier 05:30 UTC is also 01:30,
    // at UTC-4.
    DateTime secondUtc; // the instant of the second showing
    int hour, minute;   // the wall clock it shows
    int shiftMinutes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failing case then prints its zone name in place of raw bytes.
void PrintTo(const RepeatedHour& c, std::ostream* out) { *out << c.zone; }

class DaylightSavingSwitch : public ::testing::TestWithParam<RepeatedHour> {};

TEST_P(DaylightSavingSwitch, BothShowingsOfARepeatedTimeKeepTheirInstant) {
    const RepeatedHour& c = GetParam();
    TimeZone zone(c.zone);
    const DateTime secondUtc = c.secondUtc;
    const DateTime firstUtc = secondUtc.AddSeconds(-60.0 * c.shiftMinutes);
    const DateTime first = firstUtc.ToLocalTime();
    const DateTime second = secondUtc.ToLocalTime();
    EXPECT_EQ(first.Hour(), c.hour);
    EXPECT_EQ(second.Hour(), c.hour);
    EXPECT_EQ(first.Minute(), c.minute);
    EXPECT_EQ(second.Minute(), c.minute);
    // Both show the same wall clock, so order and difference have to rest on the instant.
    EXPECT_LT(first, second);
    EXPECT_DOUBLE_EQ(second.SecondsSince(first), 60.0 * c.shiftMinutes);
    EXPECT_EQ(first.ToUniversalTime().Ticks(), firstUtc.Ticks());
    EXPECT_EQ(second.ToUniversalTime().Ticks(), secondUtc.Ticks());
    for (const DateTime& shown : {first, second}) {
        // The text has to tell the two showings apart, or both would load as one instant.
        std::optional<DateTime> back = DateTime::ParseStorageText(shown.ToStorageText());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ToUniversalTime().Ticks(), shown.ToUniversalTime().Ticks());
        EXPECT_EQ(*back, shown);
    }
    // Adding time counts real seconds across the switch: the first showing plus the shift is the second.
    const DateTime later = first.AddSeconds(60.0 * c.shiftMinutes);
    EXPECT_EQ(later, second);
    EXPECT_EQ(later.Hour(), c.hour);
    EXPECT_EQ(later.Minute(), c.minute);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DaylightSavingSwitch,
    ::testing::Values(RepeatedHour{"America/New_York", Civil(2024, 11, 3, 6, 30, 0, DateTimeKind::Utc), 1, 30, 60},
                      RepeatedHour{"Australia/Lord_Howe", Civil(2024, 4, 6, 15, 15, 0, DateTimeKind::Utc), 1, 45, 30},
                      RepeatedHour{"Pacific/Chatham", Civil(2024, 4, 6, 14, 30, 0, DateTimeKind::Utc), 3, 15, 60},
                      RepeatedHour{"Europe/Helsinki", Civil(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc), 3, 30, 60}),
    [](const auto& info) {
        std::string name = info.param.zone;
        // GoogleTest allows letters, digits and underscores in parameter names, so the part up to
        // the slash is cut: America/New_York becomes New_York.
        return name.substr(name.find('/') + 1);
    });

// The night a zone's clocks go forward: a wall-clock time that is never shown.
struct SkippedTime {
    const char* zone;
    int year, month, day, hour, minute; // the wall clock asked for
    // For Lord Howe, 02:15 read at UTC+10:30 is 15:45 UTC the day before, which shows as 02:45 at
    // UTC+11, 30 minutes on.
    DateTime utc;                       // read with the offset before the switch
    int shownHour, shownMinute;         // so it shows later by the length of the gap
};

TEST(DateTime, ASkippedWallClockTimeMovesForwardByTheGapInEveryZone) {
    for (const SkippedTime& c :
         {SkippedTime{"America/New_York", 2024, 3, 10, 2, 30, Civil(2024, 3, 10, 7, 30, 0, DateTimeKind::Utc), 3, 30},
          SkippedTime{"Australia/Lord_Howe", 2024, 10, 6, 2, 15, Civil(2024, 10, 5, 15, 45, 0, DateTimeKind::Utc), 2,
                      45},
          SkippedTime{"Pacific/Chatham", 2024, 9, 29, 3, 0, Civil(2024, 9, 28, 14, 15, 0, DateTimeKind::Utc), 4, 0},
          SkippedTime{"Europe/Helsinki", 2024, 3, 31, 3, 30, Civil(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc), 4, 30}}) {
        SCOPED_TRACE(c.zone);
        // Set before local is built, because moving a time out of the gap depends on the zone.
        TimeZone zone(c.zone);
        const DateTime local = Civil(c.year, c.month, c.day, c.hour, c.minute, 0, DateTimeKind::Local);
        EXPECT_EQ(local.ToUniversalTime().Ticks(), c.utc.Ticks());
        EXPECT_EQ(local.Hour(), c.shownHour);
        EXPECT_EQ(local.Minute(), c.shownMinute);
        std::optional<DateTime> back = DateTime::ParseStorageText(local.ToStorageText());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ToUniversalTime().Ticks(), c.utc.Ticks());
        // The same wall clock given as an unspecified time resolves alike.
        const DateTime plain =
            DateTime::FromTicks(Civil(c.year, c.month, c.day, c.hour, c.minute, 0, DateTimeKind::Unspecified).Ticks(),
                                DateTimeKind::Unspecified);
        // ToUniversalTime reads an Unspecified value as local time, so the gap rule applies to it
        // too.
        EXPECT_EQ(plain.ToUniversalTime().Ticks(), c.utc.Ticks());
    }
}

TEST(DateTime, EarliestLocalTimeEastOfGreenwichRoundTrips) {
    // UTC-3 in POSIX form is three hours east, so local tick 0 lies 108,000,000,000 ticks before
    // the first UTC tick. The binary form must still bring it back as 0.
    TimeZone zone("UTC-3");
    DateTime min = DateTime::FromTicks(0, DateTimeKind::Local);
    std::optional<DateTime> back = DateTime::FromBinary(min.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), 0);
}

TEST(DateTime, ParsingRejectsWhatIsNotADecimal64BitNumber) {
    // The list covers stray leading and trailing characters, a doubled sign, and values one past
    // either end of the signed 64-bit range.
    for (const char* text : {"abc", "", "12a", " 12", "9223372036854775808", "-9223372036854775809", "1e5", "+-1"}) {
        EXPECT_FALSE(DateTime::ParseStorageText(text)) << text;
    }
    // Bits 0-61 beyond 9999-12-31 are not a date-time either.
    EXPECT_FALSE(DateTime::ParseStorageText("4611686018427387903"));
    EXPECT_TRUE(DateTime::ParseStorageText("0"));
}

TEST(DateTime, ArithmeticComparisonAndClamping) {
    DateTime t = Civil(2024, 12, 31, 23, 59, 30, DateTimeKind::Local);
    // 23:59:30 plus 60 s crosses minute, day and year to 00:00:30 on 1 January 2025.
    DateTime later = t.AddSeconds(60);
    EXPECT_EQ(later.Year(), 2025);
    EXPECT_EQ(later.Minute(), 0);
    EXPECT_EQ(later.Second(), 30);
    EXPECT_GT(later, t);
    EXPECT_DOUBLE_EQ(later.SecondsSince(t), 60.0);
    EXPECT_EQ(t.AddDays(7).Day(), 7);
    EXPECT_EQ(t.AddDays(-1).Day(), 30);
    EXPECT_EQ(t.Date().Hour(), 0);
    // Results outside the range stop at its ends: 0 below and kMaxTicks above.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-5).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTime, DefaultTextForm) {
    // The hour is unpadded on a 12-hour clock: 21 gives 9 PM, 0 gives 12 AM and 12 gives 12 PM.
    // The year is padded to four digits.
    EXPECT_EQ(Civil(2024, 3, 14, 21, 5, 7, DateTimeKind::Local).ToString(), "3/14/2024 9:05:07 PM");
    EXPECT_EQ(DateTime::MinValue().ToString(), "1/1/0001 12:00:00 AM");
    EXPECT_EQ(Civil(2024, 11, 2, 12, 0, 0, DateTimeKind::Local).ToString(), "11/2/2024 12:00:00 PM");
}

} // namespace
