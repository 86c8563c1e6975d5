// Start-up of the trellune executable, from exec to its first frame and to its exit after one
// frame: `--version` (the dynamic loader and the command line alone), headless, and windowed
// (needs a display; under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for software GL). The first frame is
// the moment the game logs "First frame ..." on stderr.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    double firstFrameMs = -1; // -1: no first-frame line
    double exitMs = 0;
    int status = 0;
};

// Runs the executable with its stderr on a pipe, watching for the first-frame line.
Launch Run(const std::vector<std::string>& args) {
    Launch out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        out.status = -1;
        return out;
    }
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        if (out.firstFrameMs < 0 && seen.find("First frame") != std::string::npos)
            out.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    out.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return out;
}

std::vector<std::string> Command(const std::string& mode) {
    const std::string exe = TRELLUNE_EXECUTABLE;
    const std::string data = (std::filesystem::temp_directory_path() / "trellune-startup-bench").string();
    if (mode == "version") return {exe, "--version"};
    std::vector<std::string> cmd{
        exe,     "--frames",          "1",     "--data-dir",        data,    "--set",   "prefs=memory",
        "--set", "reachability=none", "--set", "download=scripted", "--set", "ads=none"};
    if (mode == "headless") cmd.insert(cmd.begin() + 1, "--headless");
    return cmd;
}

void Startup(benchmark::State& state, const std::string& mode) {
    if (mode == "windowed" && !std::getenv("DISPLAY")) {
        state.SkipWithError("windowed start-up needs a display (DISPLAY)");
        return;
    }
    const std::vector<std::string> cmd = Command(mode);
    Run(cmd); // warms the page cache
    double first = 0, exit = 0;
    int firstSeen = 0;
    for (auto _ : state) {
        const Launch l = Run(cmd);
        if (l.status != 0) {
            state.SkipWithError("the executable failed");
            return;
        }
        state.SetIterationTime((l.firstFrameMs >= 0 ? l.firstFrameMs : l.exitMs) / 1000.0);
        exit += l.exitMs;
        if (l.firstFrameMs >= 0) first += l.firstFrameMs, ++firstSeen;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["exit_ms"] = exit / n;
    if (firstSeen) state.counters["first_frame_ms"] = first / firstSeen;
}

void BM_StartupVersion(benchmark::State& state) { Startup(state, "version"); }
void BM_StartupHeadless(benchmark::State& state) { Startup(state, "headless"); }
void BM_StartupWindowed(benchmark::State& state) { Startup(state, "windowed"); }
BENCHMARK(BM_StartupVersion)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindowed)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
