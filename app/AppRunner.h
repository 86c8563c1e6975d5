#pragma once
#include "app/AppOptions.h"

namespace app {

// Builds the engine, the platform services and the backends the options ask for, loads the first
// scene and runs the frame loop. Returns the process exit code.
class AppRunner {
public:
    static int Run(const AppOptions& options);
};

} // namespace app
