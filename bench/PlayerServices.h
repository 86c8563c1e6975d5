#pragma once
#include "platform/PlatformServices.h"

namespace bench {

// The platform as a player has it by default: the profile in SQLite, the wall clock in the
// machine's zone, the house-ad network with its fill delays and countdowns, and the network
// reachable. Only what would leave the machine stays local: the settings download fails (the
// game then applies its shipped copy, as offline), reminders are kept in memory and links are
// not opened.
inline platform::PlatformServices::Settings PlayerServices() {
    return {{"prefs", "sqlite"},         {"prefs.file", "player-bench.db"},
            {"clock", "system"},         {"download", "scripted"},
            {"notifications", "memory"}, {"ads", "house"},
            {"reachability", "local"},   {"opener", "none"}};
}

} // namespace bench
