#pragma once
#include "platform/clock/Clock.h"

namespace platform {

// A clock that stands still until told otherwise (tests, replays).
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime localNow = DateTime::FromTicks(0, DateTimeKind::Local)) { Set(localNow); }

    DateTime Now() const override { return now_; }
    // Takes a time of any kind; stored as local (an unspecified one is read as a wall clock).
    void Set(DateTime now) {
        now_ = now.Kind() == DateTimeKind::Unspecified ? DateTime::FromTicks(now.Ticks(), DateTimeKind::Local)
                                                       : now.ToLocalTime();
    }
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

} // namespace platform
