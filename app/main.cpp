#include "app/AppRunner.h"
#ifdef TRELLUNE_HARNESS
#include "harness/Harness.h"
#endif

int main(int argc, char** argv) {
    // The test-and-QA harness comes in only with a build that asks for it (TRELLUNE_HARNESS).
#ifdef TRELLUNE_HARNESS
    harness::Harness harness;
    harness.SetCommandLine(argc, argv);
    app::RunDriver* driver = &harness;
#else
    app::RunDriver* driver = nullptr;
#endif
    int exitCode = 0;
    auto options = app::AppOptions::Parse(argc, argv, exitCode, driver);
    if (!options) return exitCode;
    return app::AppRunner::Run(*options, driver);
}
