#pragma once
#include <string>

#include "tools/common/BeatMapFile.h"
#include "tools/songanalysis/SongAnalysis.h"
#include "tools/songanalysis/TurnPicker.h"

namespace songanalysis {

// A song's level as the game plays it: a folder laid out like the build's generated assets.
struct SongLevel {
    std::string id, title;
    Difficulty difficulty = Difficulty::Normal;
    std::string folder;  // asset root: Scenes/<scene>.json, Resources/Levels/, music/<name>.beats.json
    std::string scene;   // "Song_<id>_<difficulty>"
    std::string beatMap; // the beat map file
    double seconds = 0, tempo = 0;
    int turns = 0, sections = 0;
};

// Makes a level of any song the player owns, once: the analysis and each difficulty's level are
// kept under <cacheRoot>/<id>/, and so is a failure, so a song without a beat is not listened to
// again at every start. Written beside and renamed, so a crash or a full disk leaves the old
// cache or none, never half of one. One song at a time (the level generator's themes are shared).
class SongLevelMaker {
public:
    // Throws SongError; progress runs 0..1 over decoding, listening and building.
    static SongLevel Make(const std::string& songPath, Difficulty difficulty, const std::string& cacheRoot,
                          const Progress& progress = {});
    // The level of an analysis in `folder` (made anew); throws SongError (TooFewBeats, CacheWrite).
    static SongLevel Generate(const SongAnalysis& analysis, Difficulty difficulty, const std::string& folder);
    // The beat map of the turns: the shipped format, so the autoplay and the timing read it unchanged.
    static tools::BeatMap BeatMapOf(const SongAnalysis& analysis, const TurnPlan& plan);
    // The level generator's description of the song's level.
    static std::string DescriptionOf(const SongAnalysis& analysis, Difficulty difficulty, const tools::BeatMap& beats);
    static std::string SceneName(const std::string& id, Difficulty difficulty);
    // A song's name as the player knows it: the file name without its extension, at most 40 bytes
    // of whole UTF-8 characters.
    static std::string TitleOf(const std::string& songPath);
};

} // namespace songanalysis
