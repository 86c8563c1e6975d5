#pragma once
#include "app/AppOptions.h"

namespace app {

class RunDriver;

// Builds the engine, the platform services and the backends the options ask for, loads the first
// scene (and the level of --level) and runs the frame loop, asking `driver` (the test-and-QA
// harness, when the build has one) at each step. Returns the process exit code.
class AppRunner {
public:
    static int Run(const AppOptions& options, RunDriver* driver = nullptr);
};

} // namespace app
