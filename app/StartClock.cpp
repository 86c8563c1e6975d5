/*
 * Keeps a steady-clock time point from static initialisation and gives the milliseconds since
 * then, unaffected by changes to the wall clock.
 */
#include "app/StartClock.h"

#include <chrono>

namespace app {
namespace {
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();
} // namespace

double StartClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted).count();
}

} // namespace app
