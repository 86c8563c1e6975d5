#include "platform/clock/TimeZoneWatch.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

// Where glibc reads the zone when TZ is not set.
constexpr const char* kDefaultZoneFile = "/etc/localtime";

// What glibc itself compares to decide whether the zone file changed.
struct ZoneFile {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanos = 0;
    off_t size = 0;

    bool operator==(const ZoneFile&) const = default;
};

ZoneFile LookAt(const char* path) {
    struct stat st {};
    if (stat(path, &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec, st.st_size};
}

struct Seen {
    std::mutex mutex;
    bool read = false;
    bool tzSet = false;
    std::string tz;
    ZoneFile file;
};

Seen& Last() {
    static Seen seen;
    return seen;
}

std::atomic<std::int64_t> gNextLook{INT64_MIN};

std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Look(bool always) {
    const std::int64_t now = SteadyNanos();
    if (!always && now < gNextLook.load(std::memory_order_relaxed)) return;
    Seen& seen = Last();
    std::lock_guard lock(seen.mutex);
    if (!always && now < gNextLook.load(std::memory_order_relaxed)) return;
    gNextLook.store(now + std::chrono::nanoseconds(TimeZoneWatch::kInterval).count(), std::memory_order_relaxed);

    const char* tz = std::getenv("TZ");
    // With TZ set glibc re-reads only when its text changes; without it, when the file does.
    const ZoneFile file = tz ? ZoneFile{} : LookAt(kDefaultZoneFile);
    const bool changed = !seen.read || seen.tzSet != (tz != nullptr) || (tz && seen.tz != tz) || !(seen.file == file);
    if (!changed) return;
    tzset();
    seen.read = true;
    seen.tzSet = tz != nullptr;
    seen.tz = tz ? tz : "";
    seen.file = file;
}

} // namespace

void TimeZoneWatch::BeforeConversion() { Look(false); }

void TimeZoneWatch::CheckNow() { Look(true); }

} // namespace platform
