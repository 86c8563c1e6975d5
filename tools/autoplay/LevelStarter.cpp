/*
 * Sends the game from its first scene straight into a chosen level. Start checks the registry and
 * the level number before it changes anything, then writes the profile values, attaches an
 * AutoPlayer if asked, and loads the scene last, so that the level comes up with all of them in
 * place.
 */
#include "tools/autoplay/LevelStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UserPrefs.h"
#include "tools/autoplay/AutoPlayer.h"

namespace autoplay {

bool LevelStarter::Start(engine::Engine& world, const LevelStart& o, AutoPlayer** player) {
    const int level = o.level;
    auto* prefs = world.FindObjectOfType<game::UserPrefs>();
    auto* flow = world.FindObjectOfType<game::GameManager>();
    if (!prefs || !flow) {
        engine::Log::Error("--level: the first scene has no registry with UserPrefs and GameManager");
        return false;
    }
    if (level < 1 || level > static_cast<int>(flow->gameScenes.size())) {
        const std::string count = std::to_string(flow->gameScenes.size());
        engine::Log::Error("--level " + std::to_string(level) + ": there are " + count + " levels (1 to " + count +
                           ")");
        return false;
    }
    // Levels are 1-based on the way in but 0-based in the profile and in gameScenes: level 3
    // stores 2 and loads gameScenes[2].
    prefs->currentLevel = level - 1;
    if (o.quality >= 0) prefs->graphicQuality = o.quality;
    if (o.autoplay) {
        AutoPlayer* ap = AttachAutoPlayer(world, o);
        // The caller may pass null when it does not need the player. This is set before the load,
        // so it can be filled even when Start returns false.
        if (player) *player = ap;
    }
    const std::string& scene = flow->gameScenes[static_cast<size_t>(level - 1)];
    if (!world.sceneManager().LoadSceneNow(scene)) return false; // the loader has logged why
    engine::Log::Info("Level " + std::to_string(level) + ": " + scene);
    return true;
}

AutoPlayer* LevelStarter::AttachAutoPlayer(engine::Engine& world, const LevelStart& o) {
    engine::GameObject* holder = world.CreateGameObject("AutoPlayer");
    world.DontDestroyOnLoad(holder);
    AutoPlayer* ap = holder->AddComponent<AutoPlayer>();
    ap->missTurn = o.missTurn;
    ap->tapByTouch = o.tapByTouch;
    ap->reviveOnFail = o.reviveOnFail;
    ap->quitAtResult = o.quitAtResult;
    return ap;
}

} // namespace autoplay
