#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Resources.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"

namespace fuzz {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    // Millions of inputs each log a line or two; only crashes matter here (TRELLUNE_FUZZ_LOG=1 shows them).
    const char* log = std::getenv("TRELLUNE_FUZZ_LOG");
    engine::Log::SetConsoleEnabled(log && *log == '1');
    scratch_ = (std::filesystem::temp_directory_path() / ("trellune-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(scratch_ + "/Resources/Fuzz");
    engine::EngineConfig config;
    config.assetRoot = scratch_;
    config.randomSeed = 11;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->resources().AddAssetRoot(TRELLUNE_FUZZ_ASSET_DIR);
    engine_->resources().AddAssetRoot(TRELLUNE_ASSET_DIR);
    game::RegisterGameTypes(engine_->types());
    platform::PlatformServices::Settings settings{
        {"prefs", "memory"},      {"clock", "fixed"},          {"clock.start", "2024-01-31T12:00:00"},
        {"download", "scripted"}, {"notifications", "memory"}, {"ads", "none"},
        {"social", "none"},       {"reachability", "none"},    {"opener", "none"}};
    services_ = std::make_unique<platform::PlatformServices>(
        platform::PlatformServices::Create(settings, scratch_, engine_->mainThread()));
    game::GameServices::Set(services_.get());
}

FuzzWorld::~FuzzWorld() {
    engine_.reset();
    game::GameServices::Set(nullptr);
    services_.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

void FuzzWorld::Clear(const engine::GameObject* keep) {
    std::vector<engine::GameObject*> roots;
    for (const auto& object : engine_->objects())
        if (!object->transform().parent() && !object->isDestroyQueued() && object.get() != keep)
            roots.push_back(object.get());
    for (engine::GameObject* root : roots) engine_->Destroy(root);
    engine_->Frame(1.0 / 60);
    // Class-wide flags and singletons start over, as in a fresh engine.
    if (!keep) engine::StaticResets::RunAll();
}

} // namespace fuzz
