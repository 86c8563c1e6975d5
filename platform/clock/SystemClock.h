#pragma once
#include "platform/clock/Clock.h"

namespace platform {

// The machine's wall clock in the current time zone.
class SystemClock : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

} // namespace platform
