#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"

namespace testsupport {

// The whole game, headless, for programs that run it outside the suite's fixtures (the fuzz
// targets, the soak): an engine with every game type on the given asset folders (the first is
// the main one), and the platform doubles: memory profile, fixed clock, no network, no ads.
// One at a time; it is the game's services while it lives.
class HeadlessGame {
public:
    HeadlessGame(const std::vector<std::string>& assetRoots, const std::filesystem::path& dataFolder) {
        engine::EngineConfig config;
        config.assetRoot = assetRoots.front();
        config.randomSeed = 11;
        engine_ = std::make_unique<engine::Engine>(config);
        for (size_t i = 1; i < assetRoots.size(); ++i) engine_->resources().AddAssetRoot(assetRoots[i]);
        game::RegisterGameTypes(engine_->types());
        const platform::PlatformServices::Settings settings{
            {"prefs", "memory"},      {"clock", "fixed"},          {"clock.start", "2024-01-31T12:00:00"},
            {"download", "scripted"}, {"notifications", "memory"}, {"ads", "none"},
            {"social", "none"},       {"reachability", "none"},    {"opener", "none"}};
        services_ = std::make_unique<platform::PlatformServices>(
            platform::PlatformServices::Create(settings, dataFolder, engine_->mainThread()));
        game::GameServices::Set(services_.get());
    }
    ~HeadlessGame() {
        engine_.reset(); // its objects' last callbacks still use the services
        game::GameServices::Set(nullptr);
        services_.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    platform::PlatformServices& services() { return *services_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::PlatformServices> services_;
};

} // namespace testsupport
