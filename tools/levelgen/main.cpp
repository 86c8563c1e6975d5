// trellune-levelgen: lays a level's track from its description and its music's beat map and
// writes the level scene with its templates.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Theme.h"
#include "tools/songanalysis/SongLevelMaker.h"
#include "tools/songanalysis/SongProblem.h"

namespace {

// A level of any song: analysed, laid out and written under <out>/<song id>/<difficulty>/.
int FromAudio(const std::string& file, const std::string& difficultyName, const std::string& out) {
    songanalysis::Difficulty difficulty{};
    // Checked before the try so that a mistyped option returns 2, the same code main uses for
    // missing arguments, while a song that cannot be turned into a level returns 1.
    if (!songanalysis::ParseDifficulty(difficultyName, difficulty)) {
        std::cerr << "trellune-levelgen: --difficulty: expected easy, normal or hard, not \"" << difficultyName
                  << "\"\n";
        return 2;
    }
    try {
        // Nothing is printed to standard output until Make has returned, so the summary line means
        // that the level was made.
        const songanalysis::SongLevel l = songanalysis::SongLevelMaker::Make(file, difficulty, out);
        std::printf("%s: \"%s\", %.1f s at %.1f bpm, %d turns (%s), %d sections: %s/Scenes/%s.json\n", file.c_str(),
                    l.title.c_str(), l.seconds, l.tempo, l.turns, songanalysis::DifficultyName(difficulty), l.sections,
                    l.folder.c_str(), l.scene.c_str());
    } catch (const songanalysis::SongError& e) {
        std::cerr << "trellune-levelgen: " << e.what() << " (" << songanalysis::ProblemName(e.problem()) << ")\n";
        return 1;
    }
    return 0;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only the option table is outside the try; a throw there is a bug
int main(int argc, char** argv) {
    CLI::App cli{"Writes a level scene from a level description and a beat map.", "trellune-levelgen"};
    // The default difficulty goes through ParseDifficulty like a typed one, so it must stay a name
    // that function accepts.
    std::string description, beats, themes, out, audio, difficulty = "normal";
    // The option pointers are kept only for the excludes() calls below.
    auto* descriptionOption =
        cli.add_option("description", description, "Level description, e.g. assets/levels/level1.json");
    auto* beatsOption = cli.add_option("--beats", beats, "Beat map of the level's music (<music>.beats.json)");
    auto* audioOption = cli.add_option("--from-audio", audio,
                                       "A song (WAV, FLAC, Ogg, MP3...): its beats are found and its level written "
                                       "under <out>/<song id>/<difficulty>/ instead");
    cli.add_option("--difficulty", difficulty, "With --from-audio: easy, normal (the default) or hard");
    // A song brings its own beats, so CLI11 rejects a command line that gives --from-audio
    // together with a description or --beats.
    audioOption->excludes(descriptionOption)->excludes(beatsOption);
    cli.add_option("--themes", themes, "Folder of the level themes (<theme>.json); by default the source tree's");
    cli.add_option("--out", out, "Generated asset folder: Scenes/ and Resources/Levels/ are written below it")
        ->required();
    // The macro returns from main on a parse error and also for --help, with the exit code CLI11
    // chooses, so the code below sees only a complete parse.
    CLI11_PARSE(cli, argc, argv);
    if (!audio.empty()) {
        // FromAudio is not passed the theme folder, so it has to be set before the call. The other
        // mode does the same inside its try.
        if (!themes.empty()) levelgen::Theme::SetFolder(themes);
        return FromAudio(audio, difficulty, out);
    }
    // Neither option can be marked required(), because --from-audio works without them; the pair
    // is therefore checked by hand once that mode is ruled out.
    if (description.empty() || beats.empty()) {
        std::cerr << "trellune-levelgen: a level description and --beats are needed (or --from-audio FILE)\n";
        return 2;
    }
    // Setting the theme folder, generating and reporting share one try, so a standard exception
    // from any of them ends as one line on standard error and exit code 1.
    try {
        if (!themes.empty()) levelgen::Theme::SetFolder(themes);
        const levelgen::GeneratedLevel g = levelgen::LevelGenerator::Generate(description, beats, out);
        std::printf(
            "%s: %d turns, ends at %.1f s (%.3f s per percent), %d objects: %d blocks, %d tiles, %d walls, "
            "%d gold, %d diamonds, %d air sections, %d risers, %d flyers, %d camera changes, %d props (%d left out of "
            "the track and the camera's view), %d colours in the second look\n",
            g.scenePath.c_str(), g.turns, g.endTime, g.onePercentRate, g.objects, g.counts.blocks, g.counts.tiles,
            g.counts.walls, g.counts.gold, g.counts.diamonds, g.counts.airSections, g.counts.risers, g.counts.flyers,
            g.counts.camChanges, g.props, g.propsDropped, g.secondLookColours);
        // Steps the planned camera frames badly (goal: none).
        std::printf("%s: framing: portrait %d of %d steps bad (cube %d, corner %d), landscape %d of %d steps bad\n",
                    g.scenePath.c_str(), g.portrait.bad, g.portrait.steps, g.portrait.cubeOutside, g.portrait.cornerOff,
                    g.landscape.bad, g.landscape.steps);
    } catch (const std::exception& e) { // LevelGenError and BeatMapError name the file
        std::cerr << "trellune-levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
