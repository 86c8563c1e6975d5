/*
 * Parses the command line and runs the app, or returns the parser's exit code when it gives no
 * options.
 */
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::AppRunner::Run(*options);
}
