// trellune-levelgen: lays a level's track from its description and its music's beat map and
// writes the level scene with its templates.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Theme.h"

// NOLINTNEXTLINE(bugprone-exception-escape): only the option table is outside the try; a throw there is a bug
int main(int argc, char** argv) {
    CLI::App cli{"Writes a level scene from a level description and a beat map.", "trellune-levelgen"};
    std::string description, beats, themes, out;
    cli.add_option("description", description, "Level description, e.g. assets/levels/level1.json")->required();
    cli.add_option("--beats", beats, "Beat map of the level's music (<music>.beats.json)")->required();
    cli.add_option("--themes", themes, "Folder of the level themes (<theme>.json); by default the source tree's");
    cli.add_option("--out", out, "Generated asset folder: Scenes/ and Resources/Levels/ are written below it")
        ->required();
    CLI11_PARSE(cli, argc, argv);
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
