/*
 * Refuses a bad difficulty or a missing UserPrefs before any level is made, so those failures and
 * a song that gives no level leave the asset roots and the current song as they were. After that
 * the order counts: the song's folder must be an asset root before its scene is loaded, and the
 * rules must hold the song before its id is used to look up the best result.
 */
#include "app/SongStarter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/UserPrefs.h"
#include "tools/levelgen/Theme.h"
#include "tools/songanalysis/SongLevelMaker.h"
#include "tools/songanalysis/SongProblem.h"

namespace app {

bool SongStarter::Start(engine::Engine& world, const std::string& file, const std::string& difficulty,
                        const std::filesystem::path& data, int quality, const std::function<void()>& beforeLoad) {
    songanalysis::Difficulty level{};
    if (!songanalysis::ParseDifficulty(difficulty, level)) {
        engine::Log::Error("--difficulty " + difficulty + ": expected easy, normal or hard");
        return false;
    }
    auto* prefs = world.FindObjectOfType<game::UserPrefs>();
    if (!prefs) {
        engine::Log::Error("--music: the first scene has no registry with UserPrefs");
        return false;
    }
    // The level generator lays the song in the shipped themes.
    levelgen::Theme::SetFolder(world.resources().assetRoot() + "/themes");
    songanalysis::SongLevel song;
    try {
        song = songanalysis::SongLevelMaker::Make(file, level, CacheFolder(data).string());
    } catch (const songanalysis::SongError& e) {
        engine::Log::Error(std::string("--music: no level (") + songanalysis::ProblemName(e.problem()) +
                           "): " + e.what());
        return false;
    }
    world.resources().AddAssetRoot(song.folder);
    std::error_code ec;
    // The error code form does not throw; if the path cannot be made absolute, the name is passed
    // on as it was given.
    const std::filesystem::path track = std::filesystem::absolute(file, ec);
    // The difficulty is part of the id, so the result looked up below belongs to this song at this
    // difficulty.
    game::SongRules::Start(
        {song.id + "_" + songanalysis::DifficultyName(level), song.title, song.scene, ec ? file : track.string()});
    // A negative quality leaves the stored setting alone.
    if (quality >= 0) prefs->graphicQuality = quality;
    const game::UserPrefs::SongResult& best = prefs->Song(game::SongRules::Current().id);
    engine::Log::Info("Song \"" + song.title + "\" (" + songanalysis::DifficultyName(level) + ", " +
                      std::to_string(song.turns) + " turns at " + std::to_string(std::lround(song.tempo)) +
                      " bpm): best " + std::to_string(best.best) + " %, " + std::to_string(best.crowns) + " crowns");
    // Runs last before the load, with the song and quality already set; an empty function is
    // skipped.
    if (beforeLoad) beforeLoad();
    return world.sceneManager().LoadSceneNow(song.scene); // the loader logs why it cannot
}

} // namespace app
