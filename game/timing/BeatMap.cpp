/*
 * Reads a beat map from JSON text and writes one back. Parse hands the text to Read, which takes
 * each value through the field helpers and leaves the two turn lists to ReadTurns. A failed check
 * throws BeatMapError with the place already in its text, and Parse turns that into its error
 * string and an empty result. ToJson goes the other way with Fixed, Quoted and WriteList, and
 * writes the values as they stand, without Parse's checks.
 */
#include "game/timing/BeatMap.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;

// What is wrong with a beat map, as "file: /path: message"; caught where Parse returns.
struct BeatMapError {
    std::string text;
    // For faults of the text as a whole, such as a syntax error, where no JSON path exists yet.
    BeatMapError(const std::string& file, const std::string& message) : text(file + ": " + message) {}
    BeatMapError(const std::string& file, const std::string& path, const std::string& message)
        : text(file + ": " + (path.empty() ? "/" : path) + ": " + message) {}
};

using TypeTest = bool (json::*)() const noexcept;

// A value the file must have, of the type isType accepts.
const json& Field(const json& doc, const std::string& file, const char* key, TypeTest isType, const char* message) {
    const auto it = doc.find(key);
    // The end test has to come first, since a missing key leaves nothing to test the type of. A
    // null value counts as the wrong type.
    if (it == doc.end() || !((*it).*isType)()) throw BeatMapError(file, std::string("/") + key, message);
    return *it;
}

// A value that only describes the track: fallback when it is left out.
template <typename T>
T OptionalField(const json& doc, const std::string& file, const char* key, TypeTest isType, const char* message,
                const T& fallback) {
    // Only a missing key gives the fallback. One that is there with the wrong type still throws,
    // so "tempo": "fast" is an error and not 120.
    return doc.contains(key) ? Field(doc, file, key, isType, message).get<T>() : fallback;
}

// is_number accepts whole numbers too, so "duration": 90 reads as 90.0.
double NumberField(const json& doc, const std::string& file, const char* key) {
    return Field(doc, file, key, &json::is_number, "missing or not a number").get<double>();
}

// Needs b.duration already read and b's lists empty. Both lists grow together, so entry i of each
// is the same turn.
void ReadTurns(const json& doc, const std::string& file, BeatMap& b) {
    const json& turns = Field(doc, file, "turns", &json::is_array, "missing or not an array");
    const json& beats = Field(doc, file, "turnBeats", &json::is_array, "missing or not an array");
    if (turns.empty()) throw BeatMapError(file, "/turns", "a level needs at least one turn");
    // Equal sizes here are what keep beats[i] in range in the loop below.
    if (turns.size() != beats.size()) throw BeatMapError(file, "/turnBeats", "must have one entry per turn");
    for (size_t i = 0; i < turns.size(); ++i) {
        const std::string path = "/turns/" + std::to_string(i);
        if (!turns[i].is_number()) throw BeatMapError(file, path, "expected seconds");
        if (!beats[i].is_number_integer())
            throw BeatMapError(file, "/turnBeats/" + std::to_string(i), "expected a beat index");
        const double t = turns[i].get<double>();
        // b.turns.back() is the turn before this one. Equal times fail as well: 1.5, 1.5 is
        // refused at /turns/1.
        if (t <= 0 || (!b.turns.empty() && t <= b.turns.back()))
            throw BeatMapError(file, path, "turns must be positive and ascending");
        // A turn exactly at the end is refused too. Since every turn is above 0, a duration of 0
        // or less fails here at the first turn.
        if (t >= b.duration) throw BeatMapError(file, path, "turn after the end of the music");
        b.turns.push_back(t);
        b.turnBeats.push_back(beats[i].get<int>());
    }
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// JSON strings may not hold raw control characters, so those are dropped; quotes and backslashes
// get a backslash in front.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// "name": [ ... ] with perLine items a line.
template <typename T, typename Format>
void WriteList(std::ostream& out, const char* name, const std::vector<T>& items, size_t perLine, Format format,
               bool last) {
    out << "  \"" << name << "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % perLine == 0) out << "\n    ";
        // The last item of a line gets a bare comma, as a line break follows; the last item of the
        // list gets none, as JSON forbids it.
        out << format(items[i]) << (i + 1 < items.size() ? (i % perLine == perLine - 1 ? "," : ", ") : "");
    }
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

// The checks of Parse; a wrong value throws BeatMapError, which stays inside this file.
BeatMap Read(std::string_view text, const std::string& path) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) { // syntax, and numbers too big for a double
        throw BeatMapError(path, std::string("not valid JSON: ") + e.what());
    }
    // A bare array or number is valid JSON, so it gets past the parser and has to be refused here.
    if (!doc.is_object()) throw BeatMapError(path, "/", "expected a JSON object");
    BeatMap b;
    // The fallbacks are the new BeatMap's own defaults, so they are set in the class alone.
    b.title = OptionalField(doc, path, "title", &json::is_string, "expected a string", b.title);
    b.tempo = OptionalField(doc, path, "tempo", &json::is_number, "expected a number", b.tempo);
    b.firstBeat = OptionalField(doc, path, "firstBeat", &json::is_number, "expected a number", b.firstBeat);
    b.beatCount =
        OptionalField(doc, path, "beatCount", &json::is_number_integer, "expected a whole number", b.beatCount);
    b.beatInterval = NumberField(doc, path, "beatInterval");
    b.duration = NumberField(doc, path, "duration");
    b.beatsPerBar =
        Field(doc, path, "beatsPerBar", &json::is_number_integer, "missing or not a whole number").get<int>();
    // 0.05 itself is refused while 5 is still accepted.
    if (b.beatInterval <= 0.05 || b.beatInterval > 5) throw BeatMapError(path, "/beatInterval", "out of range");
    if (b.beatsPerBar < 1) throw BeatMapError(path, "/beatsPerBar", "must be at least 1");
    // Comes after duration is read, because each turn is compared with it.
    ReadTurns(doc, path, b);
    return b;
}

} // namespace

// error is written only on failure; on success it keeps whatever the caller had in it.
std::optional<BeatMap> BeatMap::Parse(std::string_view text, const std::string& path, std::string& error) {
    try {
        return Read(text, path);
    } catch (const BeatMapError& e) {
        error = e.text;
        return std::nullopt;
    }
}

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
    WriteList(
        out, "turnBeats", turnBeats, 16, [](int beat) { return std::to_string(beat); }, false);
    WriteList(
        out, "turns", turns, 8, [](double t) { return Fixed(t, 6); }, true);
    out << "}\n";
    return out.str();
}

} // namespace game
