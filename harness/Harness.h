#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/RunDriver.h"
#include "engine/core/Log.h"
#include "harness/HarnessOptions.h"
#include "harness/ScriptPlayer.h"
#include "harness/TurnTrace.h"

namespace autoplay {
class AutoPlayer;
}

namespace harness {

// The test-and-QA harness in a run of the game: the autoplay on --level, an input script played
// between the frames, or the gallery instead of the frame loop, as its options ask.
class Harness : public app::RunDriver {
public:
    // The program's arguments, for the processes a gallery starts beside itself.
    void SetCommandLine(int argc, char** argv) { commandLine_.assign(argv, argv + argc); }
    void AddOptions(CLI::App& cli) override { options_.AddTo(cli); }
    std::optional<std::string> CheckOptions(app::AppOptions& options) override;

    // Reads the input script (exit 4 when it cannot be read) and starts keeping the log for it.
    std::optional<int> Prepare() override;
    bool Captures() const override;
    bool Plays() const override { return options_.autoplay || Scripted(); }
    bool Scripted() const override { return !options_.inputScript.empty(); }
    void Attach(engine::Engine& world, app::Backends& backends) override;
    std::optional<int> RunInstead(engine::Engine& world, app::Backends& backends) override;
    void BeforeLevel(engine::Engine& world) override;
    std::optional<int> BeforeFrame() override;
    void AfterFrame(double unscaledDelta) override;
    int GameQuit() override;
    int Finish(int exitCode) override;

private:
    HarnessOptions options_;
    std::vector<std::string> commandLine_;
    bool screenshot_ = false;                // the run writes a screenshot (an autoplayed one is captured)
    std::optional<engine::LogCapture> logs_; // a script's expect-log looks at every line since the start
    std::optional<InputScript> script_;
    std::optional<ScriptPlayer> player_;
    autoplay::AutoPlayer* autoPlayer_ = nullptr;
    std::optional<TurnTrace> trace_;
};

} // namespace harness
