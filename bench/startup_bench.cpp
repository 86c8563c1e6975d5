// Start-up of the trellune executable, from exec to its first frame and to its exit after one
// frame: `--version` (the dynamic loader and the command line alone), headless, and windowed
// (needs a display; under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for software GL). The first frame is
// the moment the game logs "First frame ..." on stderr. The menu runs time the full start, from
// exec to the first frame the menu scene draws ("Scene Menu: first frame ..."); the start scene
// waits on purpose before it loads the menu, and in a window that wait (read from its file) is
// reported apart. The cold runs start with the game's own files out of the page cache (the
// executable, the libraries it maps and every asset): each is dropped with posix_fadvise, which
// needs no privilege and leaves the rest of a shared machine's cache alone; with
// TRELLUNE_BENCH_DROP_CACHES=1, as root, the whole cache is dropped instead.
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrame = "First frame";
constexpr const char* kMenuFrame = "Scene Menu: first frame";

struct Launch {
    double firstFrameMs = -1; // -1: no first-frame line
    double menuMs = -1;       // -1: no menu line
    double exitMs = 0;
    int status = 0;
};

// Runs the executable with its stderr on a pipe, watching for the first-frame and menu lines;
// with stopAtMenu the run is ended (SIGTERM, a quit for the game) once the menu has been drawn,
// after `atMenu` has seen the running process.
Launch Run(const std::vector<std::string>& args, bool stopAtMenu = false, void (*atMenu)(pid_t) = nullptr) {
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
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (out.firstFrameMs < 0 && seen.find(kFirstFrame) != std::string::npos) out.firstFrameMs = now;
        if (out.menuMs < 0 && seen.find(kMenuFrame) != std::string::npos) {
            out.menuMs = now;
            if (atMenu) atMenu(pid);
            if (stopAtMenu) kill(pid, SIGTERM);
        }
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    if (stopAtMenu && WIFSIGNALED(out.status) && WTERMSIG(out.status) == SIGTERM) out.status = 0;
    out.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return out;
}

// How long the start scene waits before it loads the menu (its CallAfterTime), in ms; 0 when
// the file does not say.
double StartSceneWaitMs() {
    std::ifstream in(std::string(TRELLUNE_ASSET_DIR) + "/Scenes/Start.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects")) return 0;
    for (const auto& object : scene["objects"]) {
        for (const auto& c : object.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "CallAfterTime" && c.value("sceneName", "") == "Menu")
                return 1000.0 * c.value("DelayTime", 0.0);
    }
    return 0;
}

std::vector<std::string> Command(const std::string& mode, int frames) {
    const std::string exe = TRELLUNE_EXECUTABLE;
    const std::string data = (std::filesystem::temp_directory_path() / "trellune-startup-bench").string();
    if (mode == "version") return {exe, "--version"};
    std::vector<std::string> cmd{exe, "--frames", std::to_string(frames), "--data-dir", data};
    for (const char* setting : {"prefs=memory", "reachability=none", "download=scripted", "ads=none"})
        cmd.insert(cmd.end(), {"--set", setting});
    if (mode == "headless") cmd.insert(cmd.begin() + 1, "--headless");
    return cmd;
}

void Startup(benchmark::State& state, const std::string& mode) {
    if (mode == "windowed" && !std::getenv("DISPLAY")) {
        state.SkipWithError("windowed start-up needs a display (DISPLAY)");
        return;
    }
    const std::vector<std::string> cmd = Command(mode, 1);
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

// Exec to the menu's first drawn frame (the iteration time), the part of it the start scene
// spends waiting on purpose, and what is left: the start-up's own cost.
void StartupToMenu(benchmark::State& state, const std::string& mode) {
    if (mode == "windowed" && !std::getenv("DISPLAY")) {
        state.SkipWithError("windowed start-up needs a display (DISPLAY)");
        return;
    }
    const std::vector<std::string> cmd = Command(mode, 100000);
    // Headless frames are fixed 1/60 s steps run as fast as they go: the wait is game time there,
    // not time the player sits through.
    const double wait = mode == "windowed" ? StartSceneWaitMs() : 0.0;
    double first = 0, menu = 0;
    for (auto _ : state) {
        const Launch l = Run(cmd, true);
        if (l.status != 0 || l.menuMs < 0) {
            state.SkipWithError(l.status != 0 ? "the executable failed" : "the menu was never drawn");
            return;
        }
        state.SetIterationTime(l.menuMs / 1000.0);
        first += l.firstFrameMs;
        menu += l.menuMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["menu_ms"] = menu / n;
    state.counters["start_scene_wait_ms"] = wait;
    state.counters["menu_less_wait_ms"] = menu / n - wait;
}

// The files a start reads: the executable, what it maps, the assets.
std::set<std::string>& GameFiles() {
    static std::set<std::string> files;
    return files;
}

void NoteMappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) GameFiles().insert(line.substr(slash));
    }
}

void FindGameFiles(const std::vector<std::string>& cmd) {
    if (!GameFiles().empty()) return;
    GameFiles().insert(cmd[0]);
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(TRELLUNE_ASSET_DIR, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) GameFiles().insert(it->path().string());
    }
    Run(cmd, true, NoteMappedFiles);
}

// Drops the game's files from the page cache; the way it was done.
std::string DropGameFiles() {
    const char* whole = std::getenv("TRELLUNE_BENCH_DROP_CACHES");
    if (whole && std::string(whole) == "1") {
        sync();
        std::ofstream drop("/proc/sys/vm/drop_caches");
        if (drop << "3\n" && drop.flush()) return "page cache dropped";
    }
    std::size_t dropped = 0;
    for (const std::string& path : GameFiles()) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) ++dropped;
        close(fd);
    }
    return std::to_string(dropped) + " game files dropped from the page cache";
}

// Exec to the menu's first frame with the game's files read from the disk again.
void ColdStartToMenu(benchmark::State& state, const std::string& mode) {
    if (mode == "windowed" && !std::getenv("DISPLAY")) {
        state.SkipWithError("windowed start-up needs a display (DISPLAY)");
        return;
    }
    const std::vector<std::string> cmd = Command(mode, 100000);
    FindGameFiles(cmd);
    double first = 0, menu = 0;
    std::string how;
    for (auto _ : state) {
        how = DropGameFiles();
        const Launch l = Run(cmd, true);
        if (l.status != 0 || l.menuMs < 0) {
            state.SkipWithError(l.status != 0 ? "the executable failed" : "the menu was never drawn");
            return;
        }
        state.SetIterationTime(l.menuMs / 1000.0);
        first += l.firstFrameMs;
        menu += l.menuMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["menu_ms"] = menu / n;
    const double wait = mode == "windowed" ? StartSceneWaitMs() : 0.0;
    state.counters["menu_less_wait_ms"] = menu / n - wait;
    state.SetLabel(how);
}

void BM_StartupVersion(benchmark::State& state) { Startup(state, "version"); }
void BM_StartupHeadless(benchmark::State& state) { Startup(state, "headless"); }
void BM_StartupWindowed(benchmark::State& state) { Startup(state, "windowed"); }
void BM_StartupToMenuHeadless(benchmark::State& state) { StartupToMenu(state, "headless"); }
void BM_StartupToMenuWindowed(benchmark::State& state) { StartupToMenu(state, "windowed"); }
void BM_ColdStartToMenuHeadless(benchmark::State& state) { ColdStartToMenu(state, "headless"); }
void BM_ColdStartToMenuWindowed(benchmark::State& state) { ColdStartToMenu(state, "windowed"); }
BENCHMARK(BM_StartupVersion)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindowed)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToMenuHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToMenuWindowed)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToMenuHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToMenuWindowed)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
