#pragma once
#include <chrono>

namespace platform {

// Keeps the C library's time zone in step with TZ and the zone file without re-reading them at
// every conversion: glibc's tzset() copies TZ onto the heap and checks the zone file each time
// it is called, which a clock read every frame would pay every frame. A change of TZ or of
// /etc/localtime is taken up at the first conversion after the next look: at most a minute
// later, or at once through CheckNow.
class TimeZoneWatch {
public:
    static constexpr std::chrono::seconds kInterval{60};

    // Before a local-time conversion: looks again when kInterval has passed since the last look.
    static void BeforeConversion();
    // Looks again now (the application regaining focus, after a trip across zones).
    static void CheckNow();
};

} // namespace platform
