// The trellune executable as a player runs it, measured from outside the process:
// - BM_ProcessLevel/N: `trellune --headless --level N --autoplay` end to end, with the default
//   platform (the profile in SQLite, house ads, the wall clock; only the settings download stays
//   local): times real time of the whole process, start-up and exit included;
// - BM_StillMenuCpu: the menu in a window, sitting still (the consent long answered), the share
//   of a core its process takes, read from /proc/PID/stat (goal: at most 10 %; needs a display,
//   under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for software GL);
// - BM_FramePacing/level/quality/windowed: a level by the autoplay, windowed at the display's
//   rate or headless, its frame times written by --frame-times: p50, p99 and max of the frame
//   interval after the level's first second (goals: p99 at most twice p50, none over 50 ms).
// With --baseline=OTHER_TRELLUNE the runs alternate between this build and the other one (the
// same commit before a change, say), so a busy machine's load falls on both; each figure is the
// median of its rounds. Frame pacing needs --frame-times, which only this build may have.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string gBaseline; // --baseline=EXE

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "trellune-player-bench" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

// Starts `args` with stdout and stderr into `log`; 0 when it cannot be started.
pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Frames of the run from its "Ran N frames" line; 0 without one.
int FramesRun(const std::string& log) {
    const auto at = log.find("Ran ");
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 4);
}

// User and system CPU of a process so far, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')'); // the name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<std::string> Executables() {
    std::vector<std::string> exes{TRELLUNE_EXECUTABLE};
    if (!gBaseline.empty()) exes.push_back(gBaseline);
    return exes;
}

void BM_ProcessLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    constexpr int kRounds = 3;
    const auto exes = Executables();
    std::vector<std::vector<double>> ms(exes.size()), realtime(exes.size());
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t e = 0; e < exes.size(); ++e) {
                const fs::path data = Scratch("level");
                const auto start = Clock::now();
                const pid_t pid = Start({exes[e], "--headless", "--level", std::to_string(level), "--autoplay",
                                         "--data-dir", data.string(), "--set", "download=scripted"},
                                        data / "run.log");
                if (!pid || Wait(pid) != 0) {
                    state.SkipWithError(("the run failed: " + exes[e]).c_str());
                    return;
                }
                const double wall = std::chrono::duration<double>(Clock::now() - start).count();
                ms[e].push_back(1000.0 * wall);
                realtime[e].push_back(FramesRun(Read(data / "run.log")) / 60.0 / wall);
            }
        }
    }
    state.counters["process_ms"] = Median(ms[0]);
    state.counters["x_realtime"] = Median(realtime[0]);
    if (exes.size() > 1) {
        state.counters["baseline_process_ms"] = Median(ms[1]);
        state.counters["baseline_x_realtime"] = Median(realtime[1]);
    }
}

// A profile in `data` whose consent was answered: the menu opens on its home page.
bool AnsweredProfile(const std::string& exe, const fs::path& data) {
    const pid_t pid = Start({exe, "--headless", "--frames", "400", "--data-dir", data.string(), "--set",
                             "download=scripted", "--set", "ads=none"},
                            data / "first.log");
    if (!pid || Wait(pid) != 0) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open((data / "prefs.db").c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "UPDATE prefs SET value = 1 WHERE key = 'GDPRConsent'", nullptr, nullptr, nullptr) ==
                  SQLITE_OK &&
              sqlite3_changes(db) == 1;
    sqlite3_close(db);
    return ok;
}

int EnvSeconds(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

void BM_StillMenuCpu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("the windowed menu needs a display (DISPLAY)");
        return;
    }
    const int settle = 8, seconds = EnvSeconds("TRELLUNE_BENCH_STILL_SECONDS", 20);
    const int rounds = EnvSeconds("TRELLUNE_BENCH_ROUNDS", 2);
    const auto exes = Executables();
    std::vector<std::vector<double>> share(exes.size());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t e = 0; e < exes.size(); ++e) {
                const fs::path data = Scratch("menu");
                if (!AnsweredProfile(exes[e], data)) {
                    state.SkipWithError("the profile could not be made");
                    return;
                }
                const pid_t pid =
                    Start({exes[e], "--data-dir", data.string(), "--set", "download=scripted"}, data / "menu.log");
                if (!pid) {
                    state.SkipWithError("the game did not start");
                    return;
                }
                std::this_thread::sleep_for(std::chrono::seconds(settle));
                const double from = CpuSeconds(pid);
                std::this_thread::sleep_for(std::chrono::seconds(seconds));
                const double to = CpuSeconds(pid);
                kill(pid, SIGTERM);
                Wait(pid);
                share[e].push_back(100.0 * (to - from) / seconds);
            }
        }
    }
    state.counters["core_pct"] = Median(share[0]);
    if (exes.size() > 1) state.counters["baseline_core_pct"] = Median(share[1]);
    char label[64];
    std::snprintf(label, sizeof label, "%.1f %% of a core (goal <= 10 %%: %s)", Median(share[0]),
                  Median(share[0]) <= 10.0 ? "met" : "MISSED");
    state.SetLabel(label);
}

void BM_FramePacing(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    const bool windowed = state.range(2) != 0;
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("a windowed level needs a display (DISPLAY)");
        return;
    }
    std::vector<double> interval;
    for (auto _ : state) {
        const fs::path data = Scratch("pacing");
        std::vector<std::string> cmd{TRELLUNE_EXECUTABLE, "--level",       std::to_string(level),
                                     "--autoplay",        "--quality",     std::to_string(quality),
                                     "--data-dir",        data.string(),   "--set",
                                     "download=scripted", "--frame-times", (data / "frames.csv").string()};
        if (!windowed) cmd.insert(cmd.begin() + 1, "--headless");
        const pid_t pid = Start(cmd, data / "run.log");
        if (!pid || Wait(pid) != 0) {
            state.SkipWithError("the run failed");
            return;
        }
        // The level's frames after its first second: of wall time in a window, of game time
        // (60 fixed frames) headless.
        std::ifstream in(data / "frames.csv");
        std::string line;
        std::getline(in, line);
        double levelStart = -1;
        int levelFrames = 0;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string frame, scene, start, gap;
            std::getline(fields, frame, ',');
            std::getline(fields, scene, ',');
            std::getline(fields, start, ',');
            std::getline(fields, gap, ',');
            if (scene.rfind("Level", 0) != 0) continue;
            const double at = std::atof(start.c_str());
            if (levelStart < 0) levelStart = at;
            ++levelFrames;
            if (windowed ? at - levelStart < 1000.0 : levelFrames <= 60) continue;
            interval.push_back(std::atof(gap.c_str()));
        }
    }
    if (interval.empty()) {
        state.SkipWithError("no frame of the level was recorded");
        return;
    }
    std::sort(interval.begin(), interval.end());
    const double p50 = interval[interval.size() / 2], p99 = interval[interval.size() * 99 / 100];
    const double worst = interval.back();
    const auto over = std::count_if(interval.begin(), interval.end(), [](double ms) { return ms > 50.0; });
    state.counters["frames"] = static_cast<double>(interval.size());
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = worst;
    state.counters["over_50ms"] = static_cast<double>(over);
    char label[96];
    std::snprintf(label, sizeof label, "p99/p50 %.2f (goal <= 2: %s), %ld over 50 ms", p99 / std::max(p50, 1e-9),
                  p99 <= 2 * p50 ? "met" : "MISSED", static_cast<long>(over));
    state.SetLabel(label);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--baseline=", 0) == 0)
            gBaseline = a.substr(11);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    auto* level = benchmark::RegisterBenchmark("BM_ProcessLevel", BM_ProcessLevel);
    for (int n = 1; n <= 9; ++n) level->Arg(n);
    level->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StillMenuCpu", BM_StillMenuCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FramePacing", BM_FramePacing)
        ->Args({1, 0, 1})
        ->Args({1, 3, 1})
        ->Args({1, 0, 0})
        ->ArgNames({"level", "quality", "windowed"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
