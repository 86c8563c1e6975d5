#pragma once

namespace app {

// Time since the program started, taken when the executable's static objects are set up (after
// the dynamic loader, which `trellune --version` alone shows); for the start-up report.
class StartClock {
public:
    static double MillisecondsSinceStart();
};

} // namespace app
