/*
 * Builds one Section from its header line and the lines of its block, then hands it back for the
 * caller to store. The header is read first because 'play' lines are checked against the section's
 * length. Patterns are kept as indices into the score, which Read itself leaves unchanged.
 */
#include "tools/musicsynth/SectionReader.h"

#include <cctype>
#include <map>

namespace musicsynth {

Section SectionReader::Read(ScoreLines& lines, const Tokens& header, const Score& score) {
    lines.Arity(header, 2, 2);
    if (score.SectionIndex(header[1]) >= 0) lines.Fail("section '" + header[1] + "' is defined twice");
    Section s;
    s.name = header[1];
    s.line = lines.line();
    s.bars = lines.Integer(header, 2, "bars", 1, 256);
    lines.Block("section '" + s.name + "'", [&](const Tokens& b) {
        const std::string& key = b[0];
        if (key == "chords") {
            ReadChords(lines, b, s);
        } else if (key == "play") {
            ReadPlay(lines, b, score, s);
        } else if (key == "gaps") {
            lines.Arity(b, 2, 2);
            ReadGaps(lines, b, s.gapMin, s.gapMax);
        } else {
            lines.Fail("unknown section setting '" + key + "'");
        }
    });
    // Without a 'chords' line the section stays on degree 1 throughout, since the list is cycled
    // over the bars.
    if (s.chords.empty()) s.chords.push_back({1});
    return s;
}

void SectionReader::ReadGaps(const ScoreLines& lines, const Tokens& t, int& lo, int& hi) {
    lo = lines.Integer(t, 1, "the shortest gap in beats", 2, 32);
    // The first value is the lower bound of the second, so it must be read first: 'gaps 8 4' fails
    // and 'gaps 8 8' is accepted.
    hi = lines.Integer(t, 2, "the longest gap in beats", lo, 32);
}

void SectionReader::ReadChords(const ScoreLines& lines, const Tokens& t, Section& s) {
    if (t.size() < 2) lines.Fail("'chords' needs at least one chord");
    for (size_t i = 1; i < t.size(); ++i) {
        std::vector<int> bar;
        size_t colon = t[i].find(':');
        // Without a colon, substr up to npos takes the entire token. '4:5' gives {4, 5}, while
        // '4:' or '4:5:1' fails on its second root.
        bar.push_back(ReadChordRoot(lines, t[i].substr(0, colon)));
        if (colon != std::string::npos) bar.push_back(ReadChordRoot(lines, t[i].substr(colon + 1)));
        s.chords.push_back(bar);
    }
}

void SectionReader::ReadPlay(const ScoreLines& lines, const Tokens& t, const Score& score, Section& s) {
    if (t.size() < 2) lines.Fail("'play' needs pattern names");
    for (size_t i = 1; i < t.size(); ++i) {
        int index = score.PatternIndex(t[i]);
        if (index < 0) lines.Fail("unknown pattern '" + t[i] + "'");
        int patternBars = score.patterns[static_cast<size_t>(index)].bars();
        // The pattern must repeat a whole number of times: 4 bars fit a section of 8, 3 bars do
        // not.
        if (s.bars % patternBars != 0)
            lines.Fail("pattern '" + t[i] + "' is " + std::to_string(patternBars) + " bars long and does not fit the " +
                       std::to_string(s.bars) + " bars of section '" + s.name + "'");
        s.patterns.push_back(index);
    }
}

int SectionReader::ReadChordRoot(const ScoreLines& lines, const std::string& text) {
    static const std::map<std::string, int> romans{{"i", 1}, {"ii", 2}, {"iii", 3}, {"iv", 4},
                                                   {"v", 5}, {"vi", 6}, {"vii", 7}};
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = romans.find(lower);
    // Case is ignored, so 'IV' and 'iv' both give 4.
    if (it != romans.end()) return it->second;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') return text[0] - '0';
    lines.Fail("bad chord '" + text + "' (expected 1-7 or I-VII, two per bar as 4:5)");
}

} // namespace musicsynth
