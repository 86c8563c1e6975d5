#pragma once
#include "platform/PlatformServices.h"

namespace bench {

// The platform a benchmark runs the game on: the profile in memory, a fixed clock, nothing
// downloaded, shown, opened or reached, so runs compare with each other.
inline platform::PlatformServices::Settings QuietServices() {
    return {{"prefs", "memory"}, {"clock", "fixed"},       {"download", "scripted"}, {"notifications", "memory"},
            {"ads", "none"},     {"reachability", "none"}, {"opener", "none"}};
}

} // namespace bench
