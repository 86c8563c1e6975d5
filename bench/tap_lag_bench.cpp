// Real press to applied turn: a level played in a window (under Xvfb, say) by synthetic X pointer
// clicks (XTest) at moments unrelated to the frames. Each click's turn is found from where the cube
// turned, taken to the wall clock through the frames' times, and compared with the moment the click
// was sent. Prints the lags' median, 90th percentile and largest, and the frame rate.
//
//   DISPLAY=:N build/release/bench/tap_lag_bench [--level N] [--presses N]
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/Backends.h"
#include "app/RunDriver.h"
#include "bench/XClicker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// Watches the cube frame by frame: where each turn was made on the game's clock, and the wall
// time of each frame's game time.
class LagProbe : public app::RunDriver {
public:
    explicit LagProbe(int presses) : presses_(presses) {}

    void Attach(engine::Engine& world, app::Backends& backends) override {
        world_ = &world;
        backends_ = &backends;
    }

    std::optional<int> BeforeFrame() override {
        wall_ = Seconds(Clock::now());
        if (!clicking_ && backends_ && backends_->window() && Cube()) {
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowPosition(backends_->window()->Handle(), &x, &y);
            SDL_GetWindowSize(backends_->window()->Handle(), &w, &h);
            clicker_.Start(x + w / 2, y + h / 2, presses_);
            clicking_ = true;
        }
        if (clicker_.failed()) return 2;
        if (clicker_.done() && wall_ - clicker_.Sent().back() > 0.5) return Report();
        return std::nullopt;
    }

    void AfterFrame(double) override {
        frames_.push_back({wall_, world_->time().frameTime()});
        game::PlayerMovement* cube = Cube();
        if (!cube || !game::PlayerMovement::startMovement) return;
        if (!started_) {
            started_ = true;
            // Neither gravity nor the track: the cube runs on in straight legs whatever the taps.
            if (auto* death = cube->GetComponent<game::PlayerCollisionHandler>()) death->dontUltraDieMode = true;
            if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        } else if (cube->isforward != onX_) {
            // Turned in this frame: on the old axis it stayed where it turned.
            const double at = Along(*cube, onX_);
            turns_.push_back(refTime_ + (refAlong_ - at) / cube->speed);
        }
        onX_ = cube->isforward;
        refAlong_ = Along(*cube, onX_);
        refTime_ = world_->time().fixedTimeAsDouble();
    }

private:
    struct FrameTime {
        double wall, game;
    };

    game::PlayerMovement* Cube() {
        if (!cube_) cube_ = world_ ? world_->FindObjectOfType<game::PlayerMovement>() : nullptr;
        return cube_.Get();
    }
    // How far the cube has run along its leg's axis (it runs towards -X or -Z).
    static double Along(const game::PlayerMovement& cube, bool xLeg) {
        const auto p = cube.transform().position();
        return xLeg ? p.x : p.z;
    }
    // The wall time of a game time, between the frames around it.
    std::optional<double> WallAt(double game) const {
        for (size_t i = 1; i < frames_.size(); ++i) {
            const FrameTime& a = frames_[i - 1];
            const FrameTime& b = frames_[i];
            if (b.game < game || b.game <= a.game) continue;
            return a.wall + (game - a.game) / (b.game - a.game) * (b.wall - a.wall);
        }
        return std::nullopt;
    }

    int Report() {
        clicker_.Join();
        const std::vector<double> sent = clicker_.Sent();
        std::vector<double> lags;
        for (size_t k = 0; k < turns_.size() && k + 1 < sent.size(); ++k)
            if (const auto wall = WallAt(turns_[k])) lags.push_back((*wall - sent[k + 1]) * 1000.0);
        if (lags.empty()) {
            std::printf("tap_lag_bench: no turn seen (%zu clicks, %zu turns)\n", sent.size(), turns_.size());
            std::fflush(stdout);
            return 1;
        }
        std::sort(lags.begin(), lags.end());
        auto at = [&](double q) { return lags[std::min(lags.size() - 1, static_cast<size_t>(q * lags.size()))]; };
        const double span = frames_.back().wall - frames_.front().wall;
        std::printf(
            "tap_lag_bench: %zu presses, %zu turns; press to turn: median %.1f ms, p90 %.1f ms, "
            "min %.1f ms, max %.1f ms; %.1f fps\n",
            sent.size() - 1, turns_.size(), at(0.5), at(0.9), lags.front(), lags.back(),
            span > 0 ? frames_.size() / span : 0.0);
        std::fflush(stdout);
        return turns_.size() + 1 == sent.size() ? 0 : 1;
    }

    int presses_;
    engine::Engine* world_ = nullptr;
    app::Backends* backends_ = nullptr;
    engine::Ref<game::PlayerMovement> cube_;
    bench::XClicker clicker_;
    bool clicking_ = false;
    bool started_ = false;
    bool onX_ = true;
    double refAlong_ = 0, refTime_ = 0;
    double wall_ = 0;
    std::vector<FrameTime> frames_;
    std::vector<double> turns_;
};

} // namespace

int main(int argc, char** argv) {
    int level = 1, presses = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--level") level = std::atoi(argv[i + 1]);
        if (flag == "--presses") presses = std::atoi(argv[i + 1]);
    }
    const auto data = std::filesystem::temp_directory_path() / "trellune-tap-lag";
    std::filesystem::create_directories(data);
    app::AppOptions options;
    options.level = level;
    options.dataDir = data.string();
    options.seed = 7;
    options.settings = {{"prefs", "memory"}, {"download", "scripted"}};
    LagProbe probe(std::max(1, presses));
    return app::AppRunner::Run(options, &probe);
}
