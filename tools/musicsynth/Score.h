#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/musicsynth/InstrumentParams.h"
#include "tools/musicsynth/Pattern.h"
#include "tools/musicsynth/Scale.h"
#include "tools/musicsynth/Section.h"

namespace musicsynth {

// A parsed score: everything needed to render one track and its beat map.
struct Score {
    std::string file;
    std::string title;
    double tempo = 120.0;
    int beatsPerBar = 4;
    Scale scale;
    uint32_t seed = 1;
    double tail = 2.0; // seconds of ring-out after the last bar
    int leadBeats = 4; // no turn before this beat
    int gapMin = 2;    // default turn spacing in beats
    int gapMax = 6;
    std::vector<InstrumentParams> instruments;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<int> arrangement; // section indices in playing order

    double beatInterval() const { return 60.0 / tempo; }
    int totalBars() const;
    int beatCount() const { return totalBars() * beatsPerBar; }
    double musicSeconds() const { return beatCount() * beatInterval(); }
    double durationSeconds() const { return musicSeconds() + tail; }
    // Index of the instrument, pattern or section of that name; -1 when there is none.
    int InstrumentIndex(const std::string& name) const;
    int PatternIndex(const std::string& name) const;
    int SectionIndex(const std::string& name) const;
};

} // namespace musicsynth
