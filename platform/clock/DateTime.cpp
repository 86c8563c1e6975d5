/*
 * Converts between tick counts, calendar fields, local and UTC time, and the stored 64-bit form.
 * Ticks hold the time as displayed; a local value also carries its UTC offset, and OrderTicks
 * subtracts that offset to get the instant used for comparing, subtracting and storing. Local
 * values are built by LocalAtInstant, which looks up the offset; a bare wall clock first has to be
 * turned into an instant by OffsetForWallClock. The system time zone enters through
 * UtcOffsetSecondsAtUtc alone.
 */
#include "platform/clock/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/clock/TimeZoneWatch.h"

namespace platform {

namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
// 2^62, one more than the tick bits can hold; adding it wraps a negative tick count into those
// bits. kMaxTicks lies well below it.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 62'135'596'800LL;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end and month lengths need no
    // leap-year case. 1970-01-01 becomes year 1969 with doy 306, doe 135080 and era 4: 4 * 146097
    // + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days gathered so far, so that dividing by 365 gives the
    // year within the 400-year era. The last term matters only on the era's final day (doe
    // 146096), which would otherwise count as year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

// Whether a wall clock read with this offset names an instant that really has it.
bool OffsetFits(std::int64_t wallTicks, std::int64_t offset) {
    return DateTime::UtcOffsetSecondsAtUtc(wallTicks - offset * DateTime::kTicksPerSecond) == offset;
}

// The offset to read a wall-clock time with: the one in force a day before or a day after,
// whichever fits (the earlier instant when both do); in a skipped stretch, the one before.
// Zones switch at most once in two days, so the two neighbours are the only candidates.
std::int64_t OffsetForWallClock(std::int64_t wallTicks) {
    const std::int64_t before = DateTime::UtcOffsetSecondsAtUtc(Clamp(wallTicks - DateTime::kTicksPerDay));
    const std::int64_t after = DateTime::UtcOffsetSecondsAtUtc(Clamp(wallTicks + DateTime::kTicksPerDay));
    const bool beforeFits = OffsetFits(wallTicks, before);
    const bool afterFits = OffsetFits(wallTicks, after);
    // Both fit when the clocks go back. With 02:30 and offsets 7200 and 3600, the candidates are
    // 00:30 and 01:30 UTC; the larger offset gives the earlier instant.
    if (beforeFits && afterFits) return before > after ? before : after;
    if (afterFits) return after;
    // Also reached when neither fits. With 02:30 skipped by a switch from 3600 to 7200, reading it
    // with 3600 gives 01:30 UTC, which then shows as 03:30.
    return before;
}

} // namespace

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (kind == DateTimeKind::Local) return LocalFromWallClock(Clamp(ticks));
    return DateTime(Clamp(ticks), kind);
}

DateTime DateTime::LocalAtInstant(std::int64_t utcTicks) {
    // Only the lookup is clamped. The sum below uses the unclamped instant, because a local time
    // early on 0001-01-01 east of Greenwich has negative UTC ticks and must still show its own
    // wall clock.
    const std::int64_t offset = UtcOffsetSecondsAtUtc(Clamp(utcTicks));
    return DateTime(Clamp(utcTicks + offset * kTicksPerSecond), DateTimeKind::Local, static_cast<std::int32_t>(offset));
}

DateTime DateTime::LocalFromWallClock(std::int64_t wallTicks) {
    // Going through the instant gives the result the offset really in force there, which for a
    // skipped time differs from the one it was read with.
    return LocalAtInstant(wallTicks - OffsetForWallClock(wallTicks) * kTicksPerSecond);
}

std::int64_t DateTime::OrderTicks() const {
    return kind_ == DateTimeKind::Local ? ticks_ - std::int64_t{offset_} * kTicksPerSecond : ticks_;
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int monthDays = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > monthDays || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The days count from 1970 and are negative before it; adding the epoch seconds moves the
    // origin to 0001-01-01, where the sum is 0.
    std::int64_t seconds = (days * 86400 + kUnixEpochSeconds) + hour * 3600 + minute * 60 + second;
    return FromTicks(seconds * kTicksPerSecond, kind);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / kTicksPerDay - kUnixEpochSeconds / 86400, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
// The time of day comes straight from the displayed ticks, so a local value needs no offset here.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }

// FromTicks looks the offset up again for a local midnight, since it can differ from this time's
// offset on a day when the clocks change.
DateTime DateTime::Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The limit is compared by subtraction, as adding first could overflow 64 bits.
    if (ticks > 0 && ticks_ > kMaxTicks - ticks) return FromTicks(kMaxTicks, kind_);
    if (ticks < 0 && ticks_ < -ticks) return FromTicks(0, kind_);
    // Local time advances by elapsed time: 24 hours added to noon on the eve of a one-hour forward
    // switch show 13:00.
    if (kind_ == DateTimeKind::Local) return LocalAtInstant(OrderTicks() + ticks);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick. A double is exact only up to 2^53 ticks, about 28 years, so
    // AddTicks suits longer exact spans.
    double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    if (std::isnan(ticks)) return *this;
    // Both limits are tested before the cast, because converting a double outside the 64-bit range
    // is undefined.
    if (ticks >= static_cast<double>(kMaxTicks)) return FromTicks(kMaxTicks, kind_);
    if (ticks <= -static_cast<double>(kMaxTicks)) return FromTicks(0, kind_);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps close times exact; a double cannot hold every
    // present-day tick count.
    return static_cast<double>(OrderTicks() - earlier.OrderTicks()) / static_cast<double>(kTicksPerSecond);
}

std::int64_t DateTime::UtcOffsetSecondsAtUtc(std::int64_t utcTicks) {
    TimeZoneWatch::BeforeConversion(); // localtime_r need not re-read TZ by itself
    std::time_t t = static_cast<std::time_t>(utcTicks / kTicksPerSecond - kUnixEpochSeconds);
    std::tm local{};
    // When the C library cannot convert the time, local time is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

DateTime DateTime::ToUniversalTime() const {
    switch (kind_) {
    case DateTimeKind::Utc: return *this;
    // The instant can fall just outside the range at either end of the calendar, hence the clamp.
    case DateTimeKind::Local: return DateTime(Clamp(OrderTicks()), DateTimeKind::Utc);
    case DateTimeKind::Unspecified: break;
    }
    // The intermediate value is Local, so the second call ends in the case above.
    return LocalFromWallClock(ticks_).ToUniversalTime();
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return LocalAtInstant(ticks_);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        std::int64_t ticks = OrderTicks();
        // Adding 2^62 keeps the low 62 bits and clears bit 62, so only the local flag is set above
        // the ticks. FromBinary undoes this.
        if (ticks < 0) ticks += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalFlag);
    }
    std::uint64_t flag = kind_ == DateTimeKind::Utc ? kUtcFlag : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | flag);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // Tested first, so with bit 63 set the value is local whatever bit 62 holds.
    if (bits & kLocalFlag) {
        // Small negative UTC ticks (a local time near 0001-01-01 east of Greenwich) wrapped into the top.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        if (ticks > kMaxTicks) return std::nullopt;
        // The offset comes from the current zone: a stamp saved in another zone keeps its instant
        // but may show another wall clock.
        return LocalAtInstant(ticks);
    }
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, (bits & kUtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToStorageText() const { return std::to_string(ToBinary()); }

std::optional<DateTime> DateTime::ParseStorageText(std::string_view text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (text.empty()) return std::nullopt;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Text left over after the number, as in "12x", is refused, as is a number too large for 64
    // bits. from_chars takes a leading minus, which local stamps have because bit 63 is the sign.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return FromBinary(value);
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    int h = Hour();
    // Hours 0 and 12 both show as 12, and 21 shows as 9.
    int h12 = h % 12 == 0 ? 12 : h % 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", m, d, y, h12, Minute(), Second(),
                  h < 12 ? "AM" : "PM");
    return buffer;
}

} // namespace platform
