#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in 100 ns ticks from 0001-01-01 00:00:00, with a kind.
// Its 64-bit binary form is how the profile stores time stamps: bits 0-61 the ticks, bits
// 62-63 the kind; a local time is stored as the ticks of the same instant in UTC with bit 63
// set, so it survives a change of time zone. Local/UTC conversions use the C library's time
// zone; a change of TZ or of the zone file is taken up within a minute (see TimeZoneWatch).
//
// A local time keeps the UTC offset it was taken with, so the two showings of a wall-clock time
// in the hour repeated when the clocks go back stay two instants. A local time made from a wall
// clock alone takes the first showing of a repeated time, and a time skipped when the clocks go
// forward is read with the offset before the switch (it shows later by the length of the gap).
// Local times compare, subtract and add as instants.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside 0..kMaxTicks are clamped; local ticks are a wall clock (see above).
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind);
    // Empty when a field is out of range (month 13, February 30, year 0...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Local);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue(DateTimeKind kind = DateTimeKind::Unspecified) { return FromTicks(kMaxTicks, kind); }

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    // Local minus UTC in seconds: the offset a local time was taken with; 0 for other kinds.
    std::int64_t OffsetSeconds() const { return kind_ == DateTimeKind::Local ? offset_ : 0; }

    // Arithmetic keeps the kind; results beyond the representable range are clamped to it.
    // A local result gets the offset in force at its instant.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    DateTime AddTicks(std::int64_t ticks) const;
    // Signed seconds from `earlier` to this (local times as instants; other kinds by their ticks).
    double SecondsSince(const DateTime& earlier) const;
    // The same in exact ticks.
    std::int64_t TicksSince(const DateTime& earlier) const { return OrderTicks() - earlier.OrderTicks(); }

    // Unspecified times are taken as local by ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The offset (local minus UTC) in force at this instant, in seconds.
    static std::int64_t UtcOffsetSecondsAtUtc(std::int64_t utcTicks);

    std::int64_t ToBinary() const;
    // Empty when the ticks are out of range.
    static std::optional<DateTime> FromBinary(std::int64_t data);
    // The decimal text of ToBinary, "-" first when negative.
    std::string ToStorageText() const;
    // Empty unless the whole text is a decimal 64-bit integer that decodes to a valid date-time.
    static std::optional<DateTime> ParseStorageText(std::string_view text);

    // "M/d/yyyy h:mm:ss AM", e.g. "3/14/2024 9:05:07 PM".
    std::string ToString() const;

    // Local times compare as instants, others by their ticks (the game compares times taken
    // from one clock, and the unspecified minimum, which lies before any of them).
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.OrderTicks() == b.OrderTicks(); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.OrderTicks() <=> b.OrderTicks();
    }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, std::int32_t offset = 0)
        : ticks_(ticks), offset_(offset), kind_(kind) {}
    // The local time of a UTC instant, with the offset in force then.
    static DateTime LocalAtInstant(std::int64_t utcTicks);
    // A local wall clock read as described above.
    static DateTime LocalFromWallClock(std::int64_t wallTicks);
    std::int64_t OrderTicks() const;
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    std::int32_t offset_ = 0; // seconds, local times only
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace platform
