#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"
#include "support/FrameRunner.h"

namespace gametest {

// A headless engine on the game fixture folder with every game type registered, platform
// doubles (memory preferences, fixed clock, scripted download, no ads) and a fixed random seed.
class GameTest : public ::testing::Test {
protected:
    // Override to change the platform settings before the services are made.
    virtual void Configure(platform::PlatformServices::Settings& settings) { (void)settings; }

    void SetUp() override {
        engine::EngineConfig config;
        config.assetRoot = std::string(TRELLUNE_FIXTURE_DIR) + "/game";
        config.randomSeed = 11;
        world = std::make_unique<engine::Engine>(config);
        // What the fixtures do not hold themselves (popup templates, text tables) is the game's own.
        world->resources().AddAssetRoot(TRELLUNE_ASSET_DIR);
        game::RegisterGameTypes(world->types());
        platform::PlatformServices::Settings settings{
            {"prefs", "memory"},      {"clock", "fixed"},          {"clock.start", "2024-01-31T12:00:00"},
            {"download", "scripted"}, {"notifications", "memory"}, {"ads", "none"},
            {"reachability", "none"}, {"opener", "none"}};
        Configure(settings);
        services = std::make_unique<platform::PlatformServices>(
            platform::PlatformServices::Create(settings, ::testing::TempDir(), world->mainThread()));
        game::GameServices::Set(services.get());
    }
    void TearDown() override {
        world.reset();
        game::GameServices::Set(nullptr);
        services.reset();
    }

    // A fresh engine and scene (the fixture's own SetUp), for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
    bool Load(const std::string& scene) { return world->sceneManager().LoadSceneNow(scene); }
    void Frames(int n, double dt = 1.0 / 60) { testsupport::RunFrames(*world, n, dt); }
    void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }
    template <class T>
    T* Find() const {
        return world->FindObjectOfType<T>();
    }

    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<platform::PlatformServices> services;
};

} // namespace gametest
