/*
 * Parses a pattern block into a Pattern. Read handles the header first, because the steps per bar
 * set there drive the bar checks, then turns the block's other tokens into steps through ReadStep
 * and ReadNote. Failed checks throw through ScoreLines, so the code after a check can rely on it
 * having passed.
 */
#include "tools/musicsynth/PatternReader.h"

#include <cctype>

namespace musicsynth {

Pattern PatternReader::Read(ScoreLines& lines, const Tokens& header, const Score& score) {
    Pattern p;
    ReadOptions(lines, header, score, p);
    lines.Block("pattern '" + p.name + "'", [&](const Tokens& b) {
        for (const std::string& token : b) {
            if (token == "|") {
                // A '|' is a checkpoint and adds no step. With 8 steps per bar, 16 steps so far
                // pass, while 13 fail and are reported as 5. The count runs across lines, so a bar
                // may span several.
                if (p.steps.size() % static_cast<size_t>(p.stepsPerBar) != 0)
                    lines.Fail("bar before '|' has " + std::to_string(p.steps.size() % p.stepsPerBar) +
                               " steps, expected " + std::to_string(p.stepsPerBar));
                continue;
            }
            p.steps.push_back(ReadStep(lines, token));
        }
    });
    // Repeats the check for the last bar, which needs no closing '|'. Emptiness is tested
    // separately because zero steps would leave no remainder, and front() below needs a step.
    if (p.steps.empty() || p.steps.size() % static_cast<size_t>(p.stepsPerBar) != 0)
        lines.FailAt(p.line, "pattern '" + p.name + "' has " + std::to_string(p.steps.size()) +
                                 " steps, not a whole number of " + std::to_string(p.stepsPerBar) + "-step bars");
    if (p.steps.front().kind == Step::Kind::Tie) lines.FailAt(p.line, "pattern '" + p.name + "' starts with a tie");
    return p;
}

void PatternReader::ReadOptions(const ScoreLines& lines, const Tokens& t, const Score& score, Pattern& p) {
    if (t.size() < 3) lines.Fail("'pattern' needs a name and an instrument");
    if (score.PatternIndex(t[1]) >= 0) lines.Fail("pattern '" + t[1] + "' is defined twice");
    p.name = t[1];
    p.line = lines.line();
    p.instrument = score.InstrumentIndex(t[2]);
    if (p.instrument < 0) lines.Fail("unknown instrument '" + t[2] + "'");
    // ++i moves on to the option's value, and Integer reports it when it is missing. A repeated
    // option overwrites the earlier one.
    for (size_t i = 3; i < t.size(); ++i) {
        if (t[i] == "octave") {
            p.octave = lines.Integer(t, ++i, "an octave", 0, 8);
        } else if (t[i] == "steps") {
            p.stepsPerBar = lines.Integer(t, ++i, "steps per bar", 1, 64);
        } else if (t[i] == "fold") {
            p.fold = true;
        } else {
            lines.Fail("unknown pattern option '" + t[i] + "'");
        }
    }
    // Each beat must span a whole number of steps: with 4 beats, 8 steps give 2 per beat, while 6
    // are refused.
    if (p.stepsPerBar % score.beatsPerBar != 0)
        lines.Fail("steps per bar must be a multiple of the meter's " + std::to_string(score.beatsPerBar) + " beats");
}

Step PatternReader::ReadStep(const ScoreLines& lines, const std::string& token) {
    Step s;
    // A default Step is already a rest.
    if (token == ".") return s;
    if (token == "-") {
        s.kind = Step::Kind::Tie;
        return s;
    }
    s.kind = Step::Kind::Notes;
    std::string body = token;
    // Split never yields an empty token, so back() is valid. Only one mark is removed: in "3!?"
    // the '!' stays in the body and ReadNote rejects it.
    if (body.back() == '!') {
        s.velocity = 1.0f;
        s.accented = true;
        body.pop_back();
    } else if (body.back() == '?') {
        s.velocity = 0.45f;
        body.pop_back();
    }
    size_t start = 0;
    // The <= lets an empty last part reach the check below. "1+" leaves start equal to the size,
    // and a lone "!" leaves an empty body; with < both would be accepted.
    while (start <= body.size()) {
        size_t plus = body.find('+', start);
        std::string part = body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (part.empty()) lines.Fail("bad step '" + token + "' (empty note around '+')");
        s.notes.push_back(ReadNote(lines, part, token));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return s;
}

// Reads an optional accidental, then 'x' or a degree with an optional 'c', then octave marks.
// "b7'" gives accidental -1, degree 7 and octaveShift 1. The whole token is passed along only for
// the error message.
NoteRef PatternReader::ReadNote(const ScoreLines& lines, const std::string& text, const std::string& token) {
    NoteRef ref;
    auto bad = [&]() {
        lines.Fail("bad step '" + token +
                   "' (expected '.', '-', 'x', a degree like 3, b7 or 5', or a chord tone like c1)");
    };
    size_t i = 0;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) ref.accidental = text[i++] == '#' ? 1 : -1;
    if (i < text.size() && text[i] == 'x') {
        ref.drum = true;
        ++i;
    } else {
        if (i < text.size() && text[i] == 'c') {
            ref.chordTone = true;
            ++i;
        }
        size_t digits = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // Must come before stoi, which throws its own exception on an empty string; two digits at
        // most also rule out overflow.
        if (i == digits || i - digits > 2) bad();
        ref.degree = std::stoi(text.substr(digits, i - digits));
        if (ref.degree < 1) bad();
    }
    // Marks add up, so "5''" is two octaves up. They are accepted after 'x' too, and other
    // trailing characters fail.
    for (; i < text.size(); ++i) {
        if (text[i] == '\'') {
            ++ref.octaveShift;
        } else if (text[i] == ',') {
            --ref.octaveShift;
        } else {
            bad();
        }
    }
    return ref;
}

} // namespace musicsynth
