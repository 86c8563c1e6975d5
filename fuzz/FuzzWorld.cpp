#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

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
    game_ = std::make_unique<testsupport::HeadlessGame>(
        std::vector<std::string>{scratch_, TRELLUNE_FUZZ_ASSET_DIR, TRELLUNE_ASSET_DIR}, scratch_);
}

FuzzWorld::~FuzzWorld() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

void FuzzWorld::Clear(const engine::GameObject* keep) {
    std::vector<engine::GameObject*> roots;
    for (const auto& object : engine().objects())
        if (!object->transform().parent() && !object->isDestroyQueued() && object.get() != keep)
            roots.push_back(object.get());
    for (engine::GameObject* root : roots) engine().Destroy(root);
    engine().Frame(1.0 / 60);
    // Class-wide flags and singletons start over, as in a fresh engine.
    if (!keep) engine::StaticResets::RunAll();
}

} // namespace fuzz
