/*
 * Turns score text into a Score by taking one tokenised line at a time and choosing a handler from
 * its first word. Instrument, pattern and section blocks go to their readers, which share the same
 * line source and see the score built so far, so a section or pattern has to be defined above the
 * line that uses it. Settings are written straight into the score. Checks that depend on the
 * finished arrangement wait until the input ends.
 */
#include "tools/musicsynth/ScoreParser.h"

#include <fstream>

#include "tools/musicsynth/InstrumentReader.h"
#include "tools/musicsynth/PatternReader.h"
#include "tools/musicsynth/ScoreError.h"
#include "tools/musicsynth/SectionReader.h"

namespace musicsynth {

Score ScoreParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScoreError(path, 0, "cannot open the score");
    return Parse(in, path);
}

Score ScoreParser::Parse(std::istream& in, const std::string& fileName) { return ScoreParser(in, fileName).Run(); }

Score ScoreParser::Run() {
    Tokens t;
    while (lines_.Next(t)) ReadStatement(t);
    Finish();
    // Moves the member out, since returning a member by name would copy it; the parser is spent
    // afterwards, which suits the temporary in Parse.
    return std::move(score_);
}

void ScoreParser::ReadStatement(const Tokens& t) {
    const std::string& key = t[0];
    if (key == "instrument") {
        score_.instruments.push_back(InstrumentReader::Read(lines_, t, score_));
    } else if (key == "pattern") {
        score_.patterns.push_back(PatternReader::Read(lines_, t, score_));
    } else if (key == "section") {
        score_.sections.push_back(SectionReader::Read(lines_, t, score_));
    } else if (key == "arrange") {
        ReadArrangement(t);
    } else if (key == "end") {
        lines_.Fail("'end' without an open block");
    } else {
        ReadSetting(t);
    }
}

void ScoreParser::ReadSetting(const Tokens& t) {
    const std::string& key = t[0];
    if (key == "title") {
        if (t.size() < 2) lines_.Fail("'title' needs a name");
        score_.title = ScoreLines::Rest(t, 1);
    } else if (key == "tempo") {
        lines_.Arity(t, 1, 1);
        score_.tempo = lines_.Ranged(t, 1, "beats per minute", 40, 300);
    } else if (key == "meter") {
        lines_.Arity(t, 1, 1);
        score_.beatsPerBar = lines_.Integer(t, 1, "beats per bar", 2, 12);
    } else if (key == "key") {
        lines_.Arity(t, 2, 2);
        int tonic = 0;
        std::vector<int> intervals;
        if (!Scale::ParseTonic(t[1], tonic)) lines_.Fail("unknown key note '" + t[1] + "'");
        if (!Scale::ParseMode(t[2], intervals)) lines_.Fail("unknown scale '" + t[2] + "'");
        score_.scale = Scale(tonic, intervals);
    } else if (key == "seed") {
        lines_.Arity(t, 1, 1);
        score_.seed = static_cast<uint32_t>(lines_.Integer(t, 1, "a seed", 0, 1 << 30));
    } else if (key == "tail") {
        lines_.Arity(t, 1, 1);
        score_.tail = lines_.Ranged(t, 1, "seconds", 0, 10);
    } else if (key == "lead") {
        lines_.Arity(t, 1, 1);
        score_.leadBeats = lines_.Integer(t, 1, "beats", 2, 64);
    } else if (key == "gaps") {
        lines_.Arity(t, 2, 2);
        SectionReader::ReadGaps(lines_, t, score_.gapMin, score_.gapMax);
    } else if (key == "bars") {
        lines_.Arity(t, 1, 1);
        declaredBars_ = lines_.Integer(t, 1, "bars", 1, 1000);
        // Kept because the count cannot be compared until Finish, which then reports this line
        // rather than the last one.
        barsLine_ = lines_.line();
    } else {
        lines_.Fail("unknown statement '" + key + "'");
    }
}

void ScoreParser::ReadArrangement(const Tokens& t) {
    if (t.size() < 2) lines_.Fail("'arrange' needs section names");
    // Several 'arrange' lines append to one another; errors about the whole arrangement point to
    // the first.
    if (!arrangeLine_) arrangeLine_ = lines_.line();
    for (size_t i = 1; i < t.size(); ++i) {
        int index = score_.SectionIndex(t[i]);
        if (index < 0) lines_.Fail("unknown section '" + t[i] + "'");
        // A section may be named repeatedly, and each mention adds another entry.
        score_.arrangement.push_back(index);
    }
}

void ScoreParser::Finish() {
    if (score_.arrangement.empty()) lines_.FailAt(lines_.line(), "the score has no 'arrange' line");
    // Zero means no 'bars' line was given, as the statement itself accepts 1 to 1000.
    if (declaredBars_ && declaredBars_ != score_.totalBars())
        lines_.FailAt(barsLine_, "'bars' says " + std::to_string(declaredBars_) + " but the arrangement plays " +
                                     std::to_string(score_.totalBars()));
    // The song must outlast the lead plus one bar: with a lead of 16 and 4 beats per bar, 20 beats
    // fail and 21 pass.
    if (score_.leadBeats + score_.beatsPerBar >= score_.beatCount())
        lines_.FailAt(arrangeLine_, "the song is too short for any turn");
    if (score_.title.empty()) score_.title = "untitled";
}

} // namespace musicsynth
