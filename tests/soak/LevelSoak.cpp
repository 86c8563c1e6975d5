// level_soak [LOADS]: loads every level in turn, LOADS times in all (1,000 by default), headless
// in one process, as a player would: through the game flow behind the loading popup, a tap to
// start, no tap at the first corner (the cube runs off the track and dies), the fail delay and
// popup, a revive at the checkpoint, a tap, a few seconds of running. The soak is about what
// loads leave behind, not about steering: the checkpoint is taken on the first leg, where the run
// state's own operation takes the ones at 50 and 75 percent. Prints the resident memory after
// load 100 and after the last load, and the file descriptors and threads before and after; exits
// 1 when memory grew by more than 5 % or a descriptor or a thread was left behind.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "tests/soak/ProcessFigures.h"
#include "tests/support/HeadlessGame.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Frames(engine::Engine& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
}

void Tap(engine::Engine& world) {
    world.input().QueueKeyDown(engine::Key::A);
    world.Frame(kFrame);
    world.input().QueueKeyUp(engine::Key::A);
    world.Frame(kFrame);
}

// One load of one level with a death and a revive; false (said on stderr) when a step fails.
bool PlayOnce(engine::Engine& world, int level) {
    game::UserPrefs* prefs = game::Toolbox::Prefs();
    game::GameManager* flow = game::Toolbox::Flow();
    prefs->currentLevel = level;
    prefs->totalCubes = 15;
    const std::string scene = flow->gameScenes[static_cast<size_t>(level)];
    // As the level selection does: behind the loading popup, parsed on a worker thread.
    flow->Load_GameScene();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (world.sceneManager().activeSceneName() != scene || world.sceneManager().IsParsing()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "level_soak: %s did not load\n", scene.c_str());
            return false;
        }
        if (world.sceneManager().IsParsing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Frame(kFrame);
    }
    Frames(world, 0.2);
    Tap(world);
    game::GameplayScript* run = world.FindObjectOfType<game::GameplayScript>();
    if (!run) {
        std::fprintf(stderr, "level_soak: %s has no run state\n", scene.c_str());
        return false;
    }
    Frames(world, 0.3);
    run->SaveCheckpointInfo(1);
    auto* handler = world.FindObjectOfType<game::PlayerCollisionHandler>();
    for (int i = 0; handler && !handler->died && i < 60 * 120; ++i) world.Frame(kFrame);
    if (!handler || !handler->died) {
        std::fprintf(stderr, "level_soak: the cube of %s did not die\n", scene.c_str());
        return false;
    }
    Frames(world, 2.5);
    if (!world.Find("LevelFail")) {
        std::fprintf(stderr, "level_soak: no fail popup after the death in %s\n", scene.c_str());
        return false;
    }
    run->RevivePlayer();
    Frames(world, 0.2);
    Tap(world);
    Frames(world, 0.5);
    if (handler->died || !game::PlayerMovement::startMovement) {
        std::fprintf(stderr, "level_soak: the revived cube of %s does not run\n", scene.c_str());
        return false;
    }
    Frames(world, 1.5);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int loads = argc > 1 ? std::atoi(argv[1]) : 1000;
    engine::Log::SetConsoleEnabled(std::getenv("TRELLUNE_SOAK_LOG") != nullptr);
    testsupport::HeadlessGame game({TRELLUNE_ASSET_DIR, TRELLUNE_GENERATED_ASSET_DIR},
                                   std::filesystem::temp_directory_path());
    engine::Engine* world = &game.engine();
    if (!world->sceneManager().LoadSceneNow("Start")) return 1;
    Frames(*world, 1);
    const game::GameManager* flow = game::Toolbox::Flow();
    if (!flow || flow->gameScenes.empty() || !game::Toolbox::Prefs()) {
        std::fprintf(stderr, "level_soak: the first scene has no registry with levels\n");
        return 1;
    }
    const int levels = static_cast<int>(flow->gameScenes.size());
    const soak::ProcessFigures before = soak::ProcessFigures::Now();
    soak::ProcessFigures at100;
    for (int i = 1; i <= loads; ++i) {
        if (!PlayOnce(*world, (i - 1) % levels)) return 1;
        if (i == 100) at100 = soak::ProcessFigures::Now();
        if (i % 100 == 0) {
            std::printf("load %d: resident %.1f MB\n", i, soak::ProcessFigures::Now().residentMb);
            std::fflush(stdout);
        }
    }
    const soak::ProcessFigures atEnd = soak::ProcessFigures::Now();
    // Back to the first scene: what the levels held must be gone with them.
    if (!world->sceneManager().LoadSceneNow("Start")) return 1;
    Frames(*world, 1);
    const soak::ProcessFigures after = soak::ProcessFigures::Now();
    const double growth = at100.residentMb > 0 ? (atEnd.residentMb / at100.residentMb - 1) * 100 : 0;
    std::printf("%d loads of %d levels\n", loads, levels);
    std::printf("resident memory: %.2f MB after load 100, %.2f MB after load %d (%+.2f %%)\n", at100.residentMb,
                atEnd.residentMb, loads, growth);
    std::printf("file descriptors: %d before, %d after; threads: %d before, %d after\n", before.fileDescriptors,
                after.fileDescriptors, before.threads, after.threads);
    const bool ok = (loads < 100 || growth <= 5.0) && after.fileDescriptors <= before.fileDescriptors &&
                    after.threads <= before.threads;
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
