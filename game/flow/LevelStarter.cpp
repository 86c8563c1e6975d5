/*
 * Starts a chosen level straight from the first scene, for the --level option. It writes the
 * choice into the profile, lets the caller act through beforeLoad, then loads the level's scene at
 * once without the loading popup. The first scene must already be loaded, because the profile and
 * the scene list are looked up in it.
 */
#include "game/flow/LevelStarter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UserPrefs.h"

namespace game {

bool LevelStarter::Start(engine::Engine& world, int level, int quality, const std::function<void()>& beforeLoad) {
    auto* prefs = world.FindObjectOfType<UserPrefs>();
    auto* flow = world.FindObjectOfType<GameManager>();
    if (!prefs || !flow) {
        engine::Log::Error("--level: the first scene has no registry with UserPrefs and GameManager");
        return false;
    }
    // Levels count from 1 here and from 0 in the profile: with nine scenes, 1 to 9 pass, and 9 is
    // stored as 8.
    if (level < 1 || level > static_cast<int>(flow->gameScenes.size())) {
        const std::string count = std::to_string(flow->gameScenes.size());
        engine::Log::Error("--level " + std::to_string(level) + ": there are " + count + " levels (1 to " + count +
                           ")");
        return false;
    }
    prefs->currentLevel = level - 1;
    // A negative quality means "not given" and keeps the profile's own value.
    if (quality >= 0) prefs->graphicQuality = quality;
    // Runs after the profile is set and before the scene exists, so it can still change what the
    // level reads on loading.
    if (beforeLoad) beforeLoad();
    const std::string& scene = flow->gameScenes[static_cast<size_t>(level - 1)];
    if (!world.sceneManager().LoadSceneNow(scene)) return false; // the loader has logged why
    engine::Log::Info("Level " + std::to_string(level) + ": " + scene);
    return true;
}

} // namespace game
