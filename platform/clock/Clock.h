#pragma once
#include "platform/clock/DateTime.h"

namespace platform {

// Source of the current date-time, injectable so tests fix "now".
class Clock {
public:
    virtual ~Clock() = default;
    // Local time (kind Local).
    virtual DateTime Now() const = 0;
    // The same instant in UTC (kind Utc).
    virtual DateTime UtcNow() const { return Now().ToUniversalTime(); }
};

} // namespace platform
