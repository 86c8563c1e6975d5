/*
 * Measures when the cube turns, in steady-clock seconds, by pairing each frame's wall time with
 * its game time. BeforeFrame stamps the wall time and AfterFrame stores the pair, then compares
 * the cube's direction with the previous frame's. A change of direction is dated on the game clock
 * from the distance run, and WallAt converts it.
 */
#include "harness/TurnTrace.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>

#include "app/Backends.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"

namespace harness {

namespace {
double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How far the cube has run along its leg's axis (it runs towards -X or -Z).
double Along(const game::PlayerMovement& cube, bool xLeg) {
    const auto p = cube.transform().position();
    return xLeg ? p.x : p.z;
}
} // namespace

game::PlayerMovement* TurnTrace::Cube() {
    if (!cube_) cube_ = world_.FindObjectOfType<game::PlayerMovement>();
    return cube_.Get();
}

std::optional<int> TurnTrace::BeforeFrame() {
    wall_ = SteadyNow();
    if (!ready_ && Cube()) {
        ready_ = true;
        int x = 0, y = 0, w = 0, h = 0;
        if (engine::Window* window = backends_.window()) {
            SDL_GetWindowPosition(window->Handle(), &x, &y);
            SDL_GetWindowSize(window->Handle(), &w, &h);
        }
        std::printf("turn-trace: ready %d %d\n", x + w / 2, y + h / 2);
        std::fflush(stdout);
    }
    if (endAt_ > 0 && wall_ > endAt_) return 0;
    return std::nullopt;
}

// Interpolates between the two frames around the moment: with frames at wall 10.00, game 2.00 and
// wall 10.02, game 2.02, game 2.01 gives 10.01. Pairs without game-time progress are skipped,
// which avoids dividing by zero.
std::optional<double> TurnTrace::WallAt(double game) const {
    for (size_t i = 1; i < frames_.size(); ++i) {
        const FrameTime& a = frames_[i - 1];
        const FrameTime& b = frames_[i];
        if (b.game < game || b.game <= a.game) continue;
        return a.wall + (game - a.game) / (b.game - a.game) * (b.wall - a.wall);
    }
    return std::nullopt;
}

void TurnTrace::AfterFrame() {
    // The frame's game time stands for the moment its length was measured, just after this.
    frames_.push_back({wall_, world_.time().frameTime()});
    game::PlayerMovement* cube = Cube();
    if (!cube || !game::PlayerMovement::startMovement) return;
    if (!started_) {
        started_ = true;
        if (auto* death = cube->GetComponent<game::PlayerCollisionHandler>()) death->dontUltraDieMode = true;
        if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    } else if (cube->isforward != onX_ && cube->speed > 0) {
        // Turned in this frame: on the old axis it stayed where it turned.
        const double at = refTime_ + (refAlong_ - Along(*cube, onX_)) / cube->speed;
        const std::optional<double> wall = WallAt(at);
        std::printf("turn-trace: turn %d at %.6f\n", ++made_, wall.value_or(0.0));
        std::fflush(stdout);
        if (made_ >= turns_ && endAt_ == 0) endAt_ = wall_ + 0.5;
    }
    // The reference for the next frame's turn. From 5.0 at time 2.00, a cube left at 4.9 on that
    // axis with speed 10 turned at 2.01.
    onX_ = cube->isforward;
    refAlong_ = Along(*cube, onX_);
    refTime_ = world_.time().fixedTimeAsDouble();
}

} // namespace harness
