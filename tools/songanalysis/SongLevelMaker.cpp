/*
 * Makes a playable level from a song file and keeps the results in a cache folder named after the
 * song's content hash. Make looks for a finished level, then for a remembered failure, then for a
 * stored analysis, and does just the work that is left. Generate writes the beat map and a
 * description, runs the level generator on both and records the outcome in level.json. New levels
 * are built in a temporary folder and renamed into place, so a half-made one is not taken for a
 * cached one. One lock covers a whole Make call.
 */
#include "tools/songanalysis/SongLevelMaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Theme.h"
#include "tools/songanalysis/SongId.h"
#include "tools/songanalysis/SongProblem.h"

namespace songanalysis {
namespace fs = std::filesystem;
namespace {

using nlohmann::json;

// A function-local static, so the one mutex shared by the process is created on first use.
std::mutex& MakerMutex() {
    static std::mutex m;
    return m;
}

// A file that cannot be opened gives an empty string, which the JSON parser then rejects like any
// other broken text.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the text whole or throws CacheWrite (a full disk shows here, at the write or the flush).
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw SongError(SongProblem::CacheWrite, p.string() + ": cannot be written");
}

// A folder made under a temporary name and renamed into place when complete.
void Publish(const fs::path& tmp, const fs::path& target) {
    // A rename cannot replace a folder that still has files in it, so the old one goes first. If
    // that removal fails, the rename fails too and reports it.
    std::error_code ec;
    fs::remove_all(target, ec);
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove_all(tmp, ec);
        throw SongError(SongProblem::CacheWrite, target.string() + ": cannot be stored");
    }
}

// A sibling of the target shares its filesystem, which rename needs. The process id keeps two
// processes from building in the same folder; within one process the maker lock does that.
fs::path TempBeside(const fs::path& target) {
    return target.string() + ".tmp" + std::to_string(static_cast<long>(::getpid()));
}

// ok turns true only at the last step, so any early return means "not cached" and the level is
// made again. The fields may then be partly filled and should not be used.
SongLevel ReadLevel(const fs::path& folder, bool& ok) {
    ok = false;
    SongLevel l;
    const json j = json::parse(ReadAll(folder / "level.json"), nullptr, false);
    if (j.is_discarded() || j.value("version", 0) != SongAnalysis::kVersion) return l;
    try {
        l.id = j.at("id").get<std::string>();
        l.title = j.at("title").get<std::string>();
        if (!ParseDifficulty(j.at("difficulty").get<std::string>(), l.difficulty)) return l;
        l.scene = j.at("scene").get<std::string>();
        l.seconds = j.at("seconds").get<double>();
        l.tempo = j.at("tempo").get<double>();
        l.turns = j.at("turns").get<int>();
        l.sections = j.at("sections").get<int>();
        // Stored relative to the level folder, so the record stays valid after Publish renames
        // that folder.
        l.beatMap = (folder / j.at("beatMap").get<std::string>()).string();
    } catch (const json::exception&) {
        return l;
    }
    l.folder = folder.string();
    // The record alone is not enough: a level whose scene or beat map has been deleted is rebuilt.
    ok = fs::is_regular_file(fs::path(l.folder) / "Scenes" / (l.scene + ".json")) && fs::is_regular_file(l.beatMap);
    return l;
}

} // namespace

std::string SongLevelMaker::SceneName(const std::string& id, Difficulty difficulty) {
    return "Song_" + id + "_" + DifficultyName(difficulty);
}

std::string SongLevelMaker::TitleOf(const std::string& songPath) {
    std::string t = fs::path(songPath).stem().string();
    if (t.size() > 40) {
        // Backs up over UTF-8 continuation bytes so no character is split: if a two-byte character
        // fills bytes 39 and 40, the cut moves to 39 and the character goes entirely.
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
        t.resize(cut);
    }
    return t.empty() ? "SONG" : t;
}

// Expresses the song in grid steps, where one beat holds gridPerBeat of them. With a tempo of 120,
// 4 beats a bar and 4 steps a beat, the map says 16 per bar, 0.125 s apart, at a tempo of 480. A
// tempo of 0 falls back to 0.5 s a beat.
tools::BeatMap SongLevelMaker::BeatMapOf(const SongAnalysis& a, const TurnPlan& plan) {
    tools::BeatMap m;
    m.title = a.title;
    const double beat = a.track.tempo > 0 ? 60.0 / a.track.tempo : 0.5;
    m.beatsPerBar = plan.beatsPerBar * plan.gridPerBeat;
    m.beatInterval = beat / plan.gridPerBeat;
    m.tempo = 60.0 / m.beatInterval;
    m.firstBeat = a.track.beats.empty() ? 0 : a.track.beats.front();
    m.beatCount = static_cast<int>(a.track.beats.size()) * plan.gridPerBeat;
    m.duration = a.seconds;
    m.turnBeats = plan.grid;
    m.turns = plan.turns;
    return m;
}

std::string SongLevelMaker::DescriptionOf(const SongAnalysis& a, Difficulty difficulty, const tools::BeatMap& beats) {
    // A theme per song, the same every time for the same song.
    const std::vector<std::string> themes = levelgen::Theme::Names();
    // Unsigned overflow wraps by definition, so the seed is repeatable: "a1" gives 97 * 31 + 49 =
    // 3056. Changing the number or order of the theme names can give existing songs another theme.
    unsigned seed = 0;
    for (char c : a.id) seed = seed * 31u + static_cast<unsigned char>(c);
    const std::string theme = themes.empty() ? "piano" : themes[seed % themes.size()];
    // Four-odd track units a beat, as the shipped levels run.
    const double beat = beats.beatInterval * (difficulty == Difficulty::Hard ? 4 : 1);
    // beatInterval is a grid step, so Hard multiplies by 4 to get back to a beat; that factor has
    // to agree with the plan's gridPerBeat. A beat of 0.5 s gives a speed of 7.5, one of 1 s is
    // raised to 6 and one of 0.3 s is held at 11.
    const double speed = std::clamp(3.75 / beat, 6.0, 11.0);
    json sections = json::array();
    static const int kViews[] = {-1, 0, 1, 2};
    for (size_t i = 0; i < a.sections.size(); ++i) {
        const SongSection& s = a.sections[i];
        json features = json::array({"gold", "diamonds"});
        // Louder parts get more going on: flyers, then drops and rising track.
        if (s.energy >= 0.5) features.push_back("flyers");
        // The thresholds add up: energy 0.6 gives gold, diamonds and flyers, while 0.85 gives air
        // and risers as well.
        if (s.energy >= 0.8) {
            features.push_back("air");
            features.push_back("risers");
        }
        // The first section is pinned to 0 so the description covers the song from its start. The
        // views repeat after four sections, so the modulus must match the length of kViews.
        sections.push_back({{"from", i == 0 ? 0.0 : s.from}, {"view", kViews[i % 4]}, {"features", features}});
    }
    // The scene and music names must be built just as Generate builds them, since it names the
    // beat map file and fills in level.json by the same pattern.
    json d = {{"scene", SceneName(a.id, difficulty)},
              {"title", a.title},
              {"theme", theme},
              {"music", "song-" + a.id + "-" + DifficultyName(difficulty)},
              {"speed", std::round(speed * 10) / 10},
              {"seed", seed % 100000u},
              {"sections", sections}};
    return d.dump(1);
}

SongLevel SongLevelMaker::Generate(const SongAnalysis& a, Difficulty difficulty, const std::string& folder) {
    const TurnPlan plan = TurnPicker::Pick(a.track, difficulty);
    if (plan.turns.size() < 8)
        throw SongError(SongProblem::TooFewBeats, a.title + ": only " + std::to_string(plan.turns.size()) + " turns");
    const tools::BeatMap beats = BeatMapOf(a, plan);
    const fs::path dir(folder);
    std::error_code ec;
    fs::create_directories(dir / "music", ec);
    if (ec) throw SongError(SongProblem::CacheWrite, folder + ": " + ec.message());
    const std::string music = "song-" + a.id + "-" + DifficultyName(difficulty);
    const fs::path beatsPath = dir / "music" / (music + ".beats.json");
    const fs::path descPath = dir / "description.json";
    // Both files must be on disk before the generator runs, because it is given their paths and
    // not their contents.
    WriteAll(beatsPath, beats.ToJson());
    WriteAll(descPath, DescriptionOf(a, difficulty, beats));
    try {
        levelgen::LevelGenerator::Generate(descPath.string(), beatsPath.string(), folder);
    } catch (const SongError&) {
        // A SongError keeps the problem it already names; other exceptions are sorted into one of
        // two kinds below.
        throw;
    } catch (const std::exception& e) {
        // Too short or too sparse for the generator (fewer than three diamonds fit, ...), or the
        // disk filled while it wrote.
        const bool space = fs::space(dir, ec).available < (1u << 20);
        // Under 1 MiB free counts as a full disk. The choice matters later: Make remembers
        // TooFewBeats for the song but tries again after CacheWrite. If the free space cannot be
        // read, it comes back as the largest number and the song is blamed.
        throw SongError(space ? SongProblem::CacheWrite : SongProblem::TooFewBeats, a.title + ": " + e.what());
    }
    SongLevel l;
    l.id = a.id;
    l.title = a.title;
    l.difficulty = difficulty;
    l.folder = folder;
    l.scene = SceneName(a.id, difficulty);
    l.beatMap = beatsPath.string();
    l.seconds = a.seconds;
    l.tempo = a.track.tempo;
    l.turns = static_cast<int>(plan.turns.size());
    l.sections = static_cast<int>(a.sections.size());
    const json info = {{"version", SongAnalysis::kVersion},
                       {"id", l.id},
                       {"title", l.title},
                       {"difficulty", DifficultyName(difficulty)},
                       {"scene", l.scene},
                       {"seconds", l.seconds},
                       {"tempo", l.tempo},
                       {"turns", l.turns},
                       {"sections", l.sections},
                       {"beatMap", "music/" + music + ".beats.json"}};
    // Written last, so a folder with this file in it has been through the generator.
    WriteAll(dir / "level.json", info.dump(1));
    return l;
}

SongLevel SongLevelMaker::Make(const std::string& songPath, Difficulty difficulty, const std::string& cacheRoot,
                               const Progress& progress) {
    // Held until the return, so a second caller asking for the same level waits and then finds it
    // in the cache.
    const std::lock_guard<std::mutex> lock(MakerMutex());
    // Maps a stage's own 0..1 onto its share of the whole: report(0.3, 0.85) called with 0.5
    // passes on 0.575. Without a callback it answers true, which means carry on.
    const auto report = [&](double from, double to) -> Progress {
        return [=, &progress](double f) { return !progress || progress(from + (to - from) * f); };
    };
    if (!report(0, 0)(0)) throw SongError(SongProblem::Cancelled, songPath + ": stopped");
    const std::string id = SongId(songPath);
    const fs::path songDir = fs::path(cacheRoot) / id;
    const fs::path levelDir = songDir / DifficultyName(difficulty);
    bool cached = false;
    SongLevel level = ReadLevel(levelDir, cached);
    if (cached) {
        // The answer is ignored, as the level is ready and there is nothing left to stop.
        report(0, 1)(1);
        return level;
    }
    // A song already found unplayable stays so.
    std::error_code ec;
    // This file lies beside the difficulty folders, so it holds for the song at each difficulty; a
    // level already cached is returned before it is looked at. A record of another version, or
    // with a problem not listed here, is passed over and the song is tried again.
    if (fs::is_regular_file(songDir / "failed.json")) {
        const json f = json::parse(ReadAll(songDir / "failed.json"), nullptr, false);
        if (!f.is_discarded() && f.value("version", 0) == SongAnalysis::kVersion) {
            const std::string name = f.value("problem", "");
            for (SongProblem p : {SongProblem::NotAudio, SongProblem::Damaged, SongProblem::Empty, SongProblem::TooLong,
                                  SongProblem::Silent, SongProblem::NoBeat, SongProblem::TooFewBeats})
                if (name == ProblemName(p)) throw SongError(p, f.value("message", songPath));
        }
    }
    const auto remember = [&](const SongError& e) {
        // Only what the file itself causes is kept; a full disk or a stop is tried again.
        if (e.problem() == SongProblem::CacheWrite || e.problem() == SongProblem::Cancelled ||
            e.problem() == SongProblem::Vanished)
            return;
        // Errors here are not reported, so the caller gets the failure that led here and not one
        // about storing it.
        fs::create_directories(songDir, ec);
        const json f = {
            {"version", SongAnalysis::kVersion}, {"problem", ProblemName(e.problem())}, {"message", e.what()}};
        std::ofstream out(songDir / "failed.json", std::ios::binary | std::ios::trunc);
        out << f.dump(1);
    };
    try {
        SongAnalysis analysis;
        std::string why;
        // The analysis does not depend on the difficulty, so a second difficulty of the same song
        // skips decoding and listening. The id check guards against a file that belongs to another
        // song.
        if (!(fs::is_regular_file(songDir / "analysis.json") &&
              SongAnalysis::FromJson(ReadAll(songDir / "analysis.json"), analysis, why) && analysis.id == id)) {
            const DecodedSong song = SongDecoder::Decode(songPath, report(0.0, 0.3));
            analysis = SongAnalyser::Analyse(song, id, TitleOf(songPath), report(0.3, 0.85));
            fs::create_directories(songDir, ec);
            if (ec) throw SongError(SongProblem::CacheWrite, songDir.string() + ": " + ec.message());
            // Renaming a finished file into place means an interrupted write leaves no partial
            // analysis.json behind.
            const fs::path tmp = TempBeside(songDir / "analysis.json");
            WriteAll(tmp, analysis.ToJson());
            fs::rename(tmp, songDir / "analysis.json", ec);
            if (ec) throw SongError(SongProblem::CacheWrite, songDir.string() + ": " + ec.message());
        }
        // The last point where a stop is heeded, since Generate takes no progress callback.
        if (!report(0.85, 1)(0)) throw SongError(SongProblem::Cancelled, songPath + ": stopped");
        const fs::path tmp = TempBeside(levelDir);
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(tmp, ec);
        try {
            level = Generate(analysis, difficulty, tmp.string());
        } catch (...) {
            // Catches everything, so no kind of failure leaves the temporary folder behind.
            fs::remove_all(tmp, ec);
            throw;
        }
        Publish(tmp, levelDir);
        // Generate filled in paths under the temporary name, which no longer exists after Publish,
        // so both are pointed at the final folder.
        level.folder = levelDir.string();
        level.beatMap = (levelDir / "music" / fs::path(level.beatMap).filename()).string();
        report(0, 1)(1);
        return level;
    } catch (const SongError& e) {
        // Other exception types pass by without a record, so the song is tried afresh next time.
        remember(e);
        throw;
    }
}

} // namespace songanalysis
