/*
 * Reads the system clock as UTC and derives local time from that reading, so the zone offset is
 * applied in one place, DateTime.
 */
#include "platform/clock/SystemClock.h"

#include <chrono>

namespace platform {

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    constexpr std::int64_t kUnixEpochTicks = 62'135'596'800LL * DateTime::kTicksPerSecond;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns, so the division drops any finer part.
    return DateTime::FromTicks(kUnixEpochTicks + sinceEpoch / 100, DateTimeKind::Utc);
}

DateTime SystemClock::Now() const { return UtcNow().ToLocalTime(); }

} // namespace platform
