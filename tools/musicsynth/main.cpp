// trellune-synth: renders a level's score to an Ogg Vorbis track and its beat map.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/BeatMapBuilder.h"
#include "tools/musicsynth/OggWriter.h"
#include "tools/musicsynth/ScoreParser.h"
#include "tools/musicsynth/Synthesizer.h"

using namespace musicsynth;

// NOLINTNEXTLINE(bugprone-exception-escape): only the option table is outside the try; a throw there is a bug
int main(int argc, char** argv) {
    CLI::App app{"Renders a Trellune score to an Ogg Vorbis track and a beat map"};
    std::string scorePath, oggPath, beatsPath;
    bool check = false;
    app.add_option("score", scorePath, "score file")->required();
    app.add_option("--ogg", oggPath, "where to write the track");
    app.add_option("--beats", beatsPath, "where to write the beat map JSON");
    app.add_flag("--check", check, "only read the score and print its shape");
    CLI11_PARSE(app, argc, argv);

    try {
        const Score score = ScoreParser::ParseFile(scorePath);
        const auto notes = Arranger::Arrange(score);
        const tools::BeatMap beats = BeatMapBuilder::Build(score, notes);
        if (check || (oggPath.empty() && beatsPath.empty())) {
            std::cout << score.title << ": " << score.totalBars() << " bars, " << beats.beatCount << " beats, "
                      << beats.duration << " s, " << notes.size() << " notes, " << beats.turnBeats.size() << " turns\n";
            return 0;
        }
        if (!beatsPath.empty()) tools::SaveBeatMap(beats, beatsPath);
        if (!oggPath.empty()) {
            const StereoBuffer track = Synthesizer::Render(score, notes);
            OggWriter::Write(oggPath, OggWriter::Encode(track, score.title));
        }
    } catch (const std::exception& e) { // score and beat-map errors name their file
        std::cerr << "trellune-synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
