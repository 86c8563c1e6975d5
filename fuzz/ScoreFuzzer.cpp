// Music scores (assets/music/*.score, assets/sfx/*.score): the music tool's text format.
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/musicsynth/ScoreError.h"
#include "tools/musicsynth/ScoreParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const musicsynth::Score score = musicsynth::ScoreParser::Parse(in, "fuzz.score");
        // The figures the synthesiser and the beat map are made from.
        (void)score.durationSeconds();
        (void)score.beatCount();
    } catch (const musicsynth::ScoreError&) {}
    return 0;
}
