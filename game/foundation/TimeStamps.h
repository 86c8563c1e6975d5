#pragma once
#include "platform/clock/DateTime.h"

namespace game {

// The moments the profile keeps for the game flow: when the cube recharge started and when the
// Facebook like, share and rate buttons were last used. The game manager holds them; the profile
// store reads and writes them through the registry.
struct TimeStamps {
    platform::DateTime rechargeTime;
    platform::DateTime fbShareTime;
    platform::DateTime fbLikeTime;
    platform::DateTime rateTime;
};

} // namespace game
