// Real press to applied turn: the game plays a level in a window (under Xvfb, say) with
// --turn-trace, and this clicks the middle of the window by synthetic X pointer presses (XTest) at
// moments unrelated to the frames. The game prints the moment (steady clock, shared by both
// processes) at which each turn was made; the lag of a press is that minus the moment the press
// was sent. Prints the lags' median, 90th percentile, smallest and largest.
//
//   DISPLAY=:N build/release/bench/tap_lag_bench [--level N] [--presses N] [--set key=value]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/XClicker.h"

int main(int argc, char** argv) {
    int level = 1, presses = 40;
    std::string extra;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--level") level = std::atoi(argv[i + 1]);
        if (flag == "--presses") presses = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--set") extra += std::string(" --set '") + argv[i + 1] + "'";
    }
    const auto data = std::filesystem::temp_directory_path() / "trellune-tap-lag";
    std::filesystem::create_directories(data);
    const std::string command = std::string("'") + TRELLUNE_EXECUTABLE + "' --level " + std::to_string(level) +
                                " --turn-trace " + std::to_string(presses) + " --data-dir '" + data.string() +
                                "' --set prefs=memory --set download=scripted" + extra + " 2>/dev/null";
    FILE* game = popen(command.c_str(), "r");
    if (!game) {
        std::fprintf(stderr, "tap_lag_bench: cannot start %s\n", TRELLUNE_EXECUTABLE);
        return 2;
    }
    bench::XClicker clicker;
    std::vector<double> turns;
    char line[256];
    while (std::fgets(line, sizeof line, game)) {
        int x = 0, y = 0, k = 0;
        double at = 0;
        if (std::sscanf(line, "turn-trace: ready %d %d", &x, &y) == 2) clicker.Start(x, y, presses);
        if (std::sscanf(line, "turn-trace: turn %d at %lf", &k, &at) == 2) turns.push_back(at);
    }
    const int status = pclose(game);
    clicker.Join();
    if (clicker.failed()) return 2;
    const std::vector<double> sent = clicker.Sent();
    std::vector<double> lags;
    // The first press starts the run; each later one makes a turn.
    for (size_t k = 0; k < turns.size() && k + 1 < sent.size(); ++k) lags.push_back((turns[k] - sent[k + 1]) * 1000.0);
    if (lags.empty()) {
        std::printf("tap_lag_bench: no turn seen (%zu presses sent, game exit status %d)\n", sent.size(), status);
        return 1;
    }
    std::sort(lags.begin(), lags.end());
    auto at = [&](double q) { return lags[std::min(lags.size() - 1, static_cast<size_t>(q * lags.size()))]; };
    std::printf(
        "tap_lag_bench: level %d, %zu presses, %zu turns; press to turn: median %.1f ms, p90 %.1f ms, "
        "smallest %.1f ms, largest %.1f ms\n",
        level, sent.size() - 1, turns.size(), at(0.5), at(0.9), lags.front(), lags.back());
    return turns.size() + 1 == sent.size() ? 0 : 1;
}
