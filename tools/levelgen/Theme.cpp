/*
 * Loads themes from JSON files in one folder, checks them strictly and keeps each one by name. Get
 * looks in the cache first, then checks that the file exists, reads it and stores the result. The
 * folder and the cache are shared by the whole program, and SetFolder changes both together. One
 * table of colour keys drives both the reading of the second look's colours and their laying over
 * a copy of the theme.
 */
#include "tools/levelgen/Theme.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/levelgen/JsonFile.h"
#include "tools/levelgen/LevelGenError.h"

namespace levelgen {
namespace {

using nlohmann::json;

// Returned by reference so that SetFolder can assign to it; the build's default path is set on
// first use.
std::string& Folder() {
    static std::string folder = TRELLUNE_THEME_DIR;
    return folder;
}

// A std::map doesn't move its entries when others are added, so references handed out by Get stay
// valid until the map is cleared.
std::map<std::string, Theme>& Loaded() {
    static std::map<std::string, Theme> themes;
    return themes;
}

// A theme is named by its file: a plain name keeps the lookup inside the folder.
bool PlainName(const std::string& name) { return !name.empty() && name.find_first_of("/\\.") == std::string::npos; }

std::filesystem::path FileOf(const std::string& name) { return std::filesystem::path(Folder()) / (name + ".json"); }

// The result points into `j`, so it lives only as long as the document does.
const json& Need(const json& j, const std::string& file, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) throw LevelGenError(file, key, "missing");
    return *it;
}

// Whole numbers are accepted too and converted, so 25 reads as 25.0.
double Number(const json& j, const std::string& file, const char* key) {
    const json& v = Need(j, file, key);
    if (!v.is_number()) throw LevelGenError(file, key, "expected a number");
    return v.get<double>();
}

// "#rrggbb", each channel 0..255 scaled to 0..1.
Rgb Colour(const json& j, const std::string& file, const char* key) {
    // A value that isn't a string becomes empty text and fails the length check below, giving the
    // same error as a malformed colour.
    const json& v = Need(j, file, key);
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    // The full check comes before std::stoul, which would stop quietly at the first bad digit and
    // return what it had read.
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!hex) throw LevelGenError(file, key, "expected a colour such as \"#1d1a24\"");
    // "#1d1a24" gives 0x1d1a24, split into 29, 26 and 36, or about 0.114, 0.102 and 0.141.
    const unsigned c = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
    return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0};
}

// The keys that name a colour, and where each goes.
struct ColourKey {
    const char* key;
    // A pointer to member lets a loop over the table set the right field of whichever theme it is
    // given.
    Rgb Theme::*member;
};
// A colour added here becomes required in "environment2"; Read needs its own line for it and an
// entry in its list of known keys.
const ColourKey kColourKeys[] = {
    {"skyTop", &Theme::skyTop},   {"skyHorizon", &Theme::skyHorizon}, {"skyBottom", &Theme::skyBottom},
    {"fog", &Theme::fog},         {"ambient", &Theme::ambient},       {"light", &Theme::light},
    {"tileA", &Theme::tileA},     {"tileB", &Theme::tileB},           {"trim", &Theme::trim},
    {"wall", &Theme::wall},       {"wallGlow", &Theme::wallGlow},     {"ground", &Theme::ground},
    {"accentA", &Theme::accentA}, {"accentB", &Theme::accentB},       {"accentC", &Theme::accentC},
    {"glow", &Theme::glow}};

// "environment2": each colour key of the theme once more (the floor's only with a floor), and
// an "about" in words.
std::map<std::string, Rgb> SecondColours(const json& j, const std::string& file, bool hasGround) {
    const json& second = Need(j, file, "environment2");
    if (!second.is_object()) throw LevelGenError(file, "environment2", "expected an object of colours");
    // Errors inside the block name it after the file, since the same keys also stand at the top
    // level.
    const std::string where = file + " environment2";
    // Unknown keys are looked for first, so a misspelt colour is reported under the name written
    // and not as a missing one.
    for (auto it = second.begin(); it != second.end(); ++it)
        if (it.key() != "about" && std::none_of(std::begin(kColourKeys), std::end(kColourKeys),
                                                [&](const ColourKey& k) { return it.key() == k.key; }))
            throw LevelGenError(where, it.key(), "unknown colour key");
    std::map<std::string, Rgb> colours;
    for (const ColourKey& k : kColourKeys) {
        // Without a floor the colour may be left out, but one that is given is still checked and
        // kept.
        if (std::string(k.key) == "ground" && !hasGround && !second.contains("ground")) continue;
        colours[k.key] = Colour(second, where, k.key);
    }
    return colours;
}

Theme Read(const std::string& name) {
    const std::string file = FileOf(name).string();
    const json j = ReadJsonObject(file, "cannot be read");
    // A key outside this list stops the load; otherwise a misspelt optional key such as
    // "hasGround" would silently leave its default in place.
    static const char* kKeys[] = {
        "about",     "skyTop",         "skyHorizon",    "skyBottom", "fog",     "fogStart", "fogEnd", "ambient",
        "light",     "lightIntensity", "lightRotation", "tileA",     "tileB",   "trim",     "wall",   "wallGlow",
        "hasGround", "ground",         "groundDepth",   "accentA",   "accentB", "accentC",  "glow",   "environment2"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
            throw LevelGenError(file, it.key(), "unknown key");
    // The struct's defaults survive only for the optional floor keys; each of the others is
    // overwritten or throws when missing.
    Theme t;
    t.name = name;
    t.skyTop = Colour(j, file, "skyTop");
    t.skyHorizon = Colour(j, file, "skyHorizon");
    t.skyBottom = Colour(j, file, "skyBottom");
    t.fog = Colour(j, file, "fog");
    t.fogStart = Number(j, file, "fogStart");
    t.fogEnd = Number(j, file, "fogEnd");
    t.ambient = Colour(j, file, "ambient");
    t.light = Colour(j, file, "light");
    t.lightIntensity = Number(j, file, "lightIntensity");
    const json& rotation = Need(j, file, "lightRotation");
    if (!rotation.is_array() || rotation.size() != 3 ||
        !std::all_of(rotation.begin(), rotation.end(), [](const json& a) { return a.is_number(); }))
        throw LevelGenError(file, "lightRotation", "expected three angles in degrees");
    t.lightRotation = {rotation[0].get<double>(), rotation[1].get<double>(), rotation[2].get<double>()};
    t.tileA = Colour(j, file, "tileA");
    t.tileB = Colour(j, file, "tileB");
    t.trim = Colour(j, file, "trim");
    t.wall = Colour(j, file, "wall");
    t.wallGlow = Colour(j, file, "wallGlow");
    // This has to be read before the floor's colour and depth and before the second look, which
    // all depend on it.
    if (auto g = j.find("hasGround"); g != j.end()) {
        if (!g->is_boolean()) throw LevelGenError(file, "hasGround", "expected true or false");
        t.hasGround = g->get<bool>();
    }
    // A theme without a floor needs no floor colour.
    if (t.hasGround || j.contains("ground")) t.ground = Colour(j, file, "ground");
    // A floorless theme that leaves this out keeps the default depth of 14.
    if (t.hasGround || j.contains("groundDepth")) t.groundDepth = Number(j, file, "groundDepth");
    t.accentA = Colour(j, file, "accentA");
    t.accentB = Colour(j, file, "accentB");
    t.accentC = Colour(j, file, "accentC");
    t.glow = Colour(j, file, "glow");
    t.environment2 = SecondColours(j, file, t.hasGround);
    return t;
}

} // namespace

// Works on a copy, so the cached theme stays in its first look; the name and all numbers carry
// over.
Theme Theme::SecondLook() const {
    Theme second = *this;
    for (const ColourKey& k : kColourKeys)
        if (auto it = environment2.find(k.key); it != environment2.end()) second.*k.member = it->second;
    // With the map empty, asking the result for its second look again gives the same colours back.
    second.environment2.clear();
    return second;
}

void Theme::SetFolder(const std::string& folder) {
    Folder() = folder;
    // Without this, Get would go on returning themes read from the previous folder.
    Loaded().clear();
}

const Theme& Theme::Get(const std::string& name) {
    // A cached theme is returned without touching the disk, so edits to its file show only after
    // SetFolder has cleared the cache.
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    if (!Exists(name)) throw std::invalid_argument("unknown theme " + name);
    // Read runs before the insertion, so a malformed file leaves nothing in the cache and the next
    // call tries again.
    return loaded.emplace(name, Read(name)).first->second;
}

bool Theme::Exists(const std::string& name) {
    std::error_code ec;
    // The name is checked before a path is built from it, and the error code turns a failed file
    // query into false instead of an exception.
    return PlainName(name) && std::filesystem::is_regular_file(FileOf(name), ec);
}

std::vector<std::string> Theme::Names() {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that can't be opened gives an empty list, as the error code makes the iterator
    // start at its end.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the list the same on every system.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace levelgen
