/*
 * Formats the beat map as JSON text. ToJson writes the scalar fields first, then runs one list
 * helper twice over the same turns, once as beat indexes and once as seconds, so the two arrays
 * stay parallel.
 */
#include "tools/musicsynth/BeatMap.h"

#include <cstdio>
#include <sstream>

namespace musicsynth {
namespace {

// A plain stream would keep six significant digits and cut 123.456789 to 123.457; this keeps the
// asked number of decimals.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast keeps UTF-8 bytes, which are
        // negative where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

} // namespace

// Written by hand rather than dumped, so the turn lists stay a few lines long.
std::string BeatMap::ToJson() const {
    std::ostringstream out;
    out << "{\n"
        << "  \"title\": " << Quoted(title) << ",\n"
        << "  \"tempo\": " << Fixed(tempo, 3) << ",\n"
        << "  \"beatsPerBar\": " << beatsPerBar << ",\n"
        << "  \"beatInterval\": " << Fixed(beatInterval, 6) << ",\n"
        << "  \"firstBeat\": " << Fixed(firstBeat, 6) << ",\n"
        << "  \"beatCount\": " << beatCount << ",\n"
        << "  \"duration\": " << Fixed(duration, 6) << ",\n";
    auto list = [&](const char* name, int perLine, auto item, bool last) {
        out << "  \"" << name << "\": [";
        for (size_t i = 0; i < turnBeats.size(); ++i) {
            if (i % static_cast<size_t>(perLine) == 0) out << "\n    ";
            // The last item of a full row gets a comma without a trailing space, and the final
            // item gets none, as JSON requires.
            out << item(i)
                << (i + 1 < turnBeats.size() ? (i % perLine == static_cast<size_t>(perLine - 1) ? "," : ", ") : "");
        }
        out << (turnBeats.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
    };
    list(
        "turnBeats", 16, [&](size_t i) { return std::to_string(turnBeats[i]); }, false);
    list(
        "turns", 8, [&](size_t i) { return Fixed(TurnTime(i), 6); }, true);
    out << "}\n";
    return out.str();
}

} // namespace musicsynth
