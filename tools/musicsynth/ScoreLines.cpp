/*
 * Feeds a score to its readers as tokens and converts tokens into checked numbers. Next keeps the
 * line counter that Fail reports, and Block repeats Next until 'end'. The number readers build on
 * one another: Integer calls Ranged, which calls Number, so a value passes the basic checks first.
 */
#include "tools/musicsynth/ScoreLines.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/musicsynth/ScoreError.h"

namespace musicsynth {
namespace {

// "# " starts a comment; "#4" is a sharp fourth and "F#" a key, so a bare '#' inside a token is kept.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        // isspace is undefined for negative values other than EOF, hence the cast for non-ASCII
        // bytes.
        bool startsToken = i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]));
        // A second '#' counts as well, so text after "##" is dropped too.
        bool endsWord =
            i + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '#';
        if (startsToken && endsWord) return line.substr(0, i);
    }
    return line;
}

Tokens Split(const std::string& line) {
    Tokens tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

} // namespace

bool ScoreLines::Next(Tokens& tokens) {
    std::string raw;
    while (std::getline(in_, raw)) {
        // Blank and comment lines are counted too, so that reported numbers match the file.
        ++line_;
        tokens = Split(StripComment(raw));
        if (!tokens.empty()) return true;
    }
    return false;
}

void ScoreLines::Block(const std::string& what, const std::function<void(const Tokens&)>& body) {
    // Kept because line_ has moved to the end of the input by the time a missing 'end' is noticed.
    const int opened = line_;
    Tokens t;
    while (Next(t)) {
        if (t[0] == "end") {
            // Rejects extra tokens after 'end'. The first line starting with 'end' closes the
            // block, so blocks can't nest through body alone.
            Arity(t, 0, 0);
            return;
        }
        body(t);
    }
    FailAt(opened, what + " has no 'end'");
}

void ScoreLines::FailAt(int line, const std::string& message) const { throw ScoreError(file_, line, message); }

double ScoreLines::Number(const Tokens& t, size_t i, const std::string& what) const {
    if (i >= t.size()) Fail("'" + t[0] + "' needs " + what);
    const char* text = t[i].c_str();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // Refuses text with no number, trailing characters as in "12ms", and infinities or NaN,
    // including overflow such as "1e999".
    if (end == text || *end != '\0' || !std::isfinite(value))
        Fail("expected " + what + " for '" + t[0] + "', got '" + t[i] + "'");
    return value;
}

double ScoreLines::Ranged(const Tokens& t, size_t i, const std::string& what, double lo, double hi) const {
    double value = Number(t, i, what);
    // Both bounds are allowed. NaN would slip through these comparisons, but Number has already
    // refused it.
    if (value < lo || value > hi) {
        std::ostringstream msg;
        msg << what << " for '" << t[0] << "' must be between " << lo << " and " << hi << ", got " << t[i];
        Fail(msg.str());
    }
    return value;
}

// Accepts "4.0" as 4 and refuses 4.5. The range check comes before the cast, which is undefined
// for a double that doesn't fit an int.
int ScoreLines::Integer(const Tokens& t, size_t i, const std::string& what, int lo, int hi) const {
    double value = Ranged(t, i, what, lo, hi);
    if (value != std::floor(value)) Fail(what + " for '" + t[0] + "' must be a whole number");
    return static_cast<int>(value);
}

void ScoreLines::Arity(const Tokens& t, size_t lo, size_t hi) const {
    // The added 1 accounts for the statement name: with lo 1 and hi 2, two or three tokens pass.
    if (t.size() < lo + 1 || t.size() > hi + 1) {
        std::ostringstream msg;
        msg << "'" << t[0] << "' takes " << lo;
        if (hi != lo) msg << " to " << hi;
        msg << " value" << (hi == 1 ? "" : "s") << ", got " << t.size() - 1;
        Fail(msg.str());
    }
}

// Tests for a value without throwing. It accepts "inf", which Number refuses.
bool ScoreLines::IsNumber(const Tokens& t, size_t i) {
    if (i >= t.size()) return false;
    char* end = nullptr;
    std::strtod(t[i].c_str(), &end);
    return end != t[i].c_str() && *end == '\0';
}

// Original spacing is lost, as Split has dropped it; from beyond the last token gives an empty
// string.
std::string ScoreLines::Rest(const Tokens& t, size_t from) {
    std::string text;
    for (size_t i = from; i < t.size(); ++i) text += (i > from ? " " : "") + t[i];
    return text;
}

} // namespace musicsynth
