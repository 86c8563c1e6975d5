#include "layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {
namespace {

const char* const kJsonHeader = "nlohmann/json.hpp";
// The scene code's own headers that hold JSON; only .cpp files include them.
const std::vector<std::string> kJsonHeaders = {"engine/scene/FieldCodec.h", "engine/scene/JsonValue.h"};

// Without a slash find gives npos and the whole string comes back, so a system header such as
// "vector" matches no layer.
std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// The folders of game/, lowest first: each includes only itself and the folders before it. The
// profile, registry and settings are at the bottom; texts need the profile; the tap clock and the
// turn record need texts; a run reports taps to the timing; the flow opens the popups over a run;
// ads and social rewards pay into the run (a revive); the menus show all of it, and the results and
// progression screens spend what a run earned through every other layer. Files straight in game/
// (the list of all components, the registry's wiring) sit above every folder.
const std::vector<std::string> kGameOrder = {"foundation", "localization", "timing", "play",
                                             "flow",       "monetization", "menus",  "progression"};

// The folder of game/ a path is in ("" for files straight in game/ and paths outside it).
std::string GameFolder(const std::string& path) {
    if (path.rfind("game/", 0) != 0) return "";
    const size_t slash = path.find('/', 5);
    return slash == std::string::npos ? "" : path.substr(5, slash - 5);
}

std::optional<std::string> GameOrderViolation(const std::string& file, const std::string& target) {
    const std::string from = GameFolder(file);
    const std::string to = GameFolder(target);
    const bool targetAtTop = target.rfind("game/", 0) == 0 && target.find('/', 5) == std::string::npos;
    if (!from.empty() && targetAtTop)
        return "game/" + from + " may not include " + target + ", which sits above every folder";
    if (from.empty() || to.empty() || from == to) return std::nullopt;
    const auto rank = [](const std::string& folder) {
        return static_cast<size_t>(std::find(kGameOrder.begin(), kGameOrder.end(), folder) - kGameOrder.begin());
    };
    for (const std::string& folder : {from, to})
        if (rank(folder) == kGameOrder.size()) return "game/" + folder + " has no place in the order of game's folders";
    if (rank(to) < rank(from)) return std::nullopt;
    return "game/" + from + " may not include game/" + to + ", which sits above it";
}

// The layers a file of the given top folder may not include. The harness sits on the app; the
// game's start-up knows it only through main.cpp, which links it when the build asks for it.
std::vector<std::string> ForbiddenFor(const std::string& folder) {
    if (folder == "engine") return {"platform", "game", "app", "harness"};
    if (folder == "platform") return {"game", "app", "harness"};
    if (folder == "app") return {"harness"};
    if (folder == "harness") return {};
    if (folder == "bench") return {"app"}; // the level benchmarks play by the harness's autoplay
    return {"app", "harness"};             // game, tools, tests
}

const char* const kHarnessPicker = "app/main.cpp";

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

bool IsHeader(const std::string& file) {
    const std::string ext = fs::path(file).extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".inl";
}

} // namespace

IncludeRules::IncludeRules(fs::path root) : root_(std::move(root)) {}

std::vector<Include> IncludeRules::Parse(const std::string& file, const std::string& text) {
    // A quote or bracket must follow the word include, so #include_next does not match; group 1
    // tells the two forms apart.
    static const std::regex kLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::istringstream in(text);
    std::string line;
    bool inComment = false;
    for (int n = 1; std::getline(in, line); ++n) {
        // Lines inside a block comment are not code; a comment opened on an include line is.
        const bool wasInComment = inComment;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            if (!inComment && line.compare(i, 2, "//") == 0) break;
            if (!inComment && line.compare(i, 2, "/*") == 0)
                inComment = true, ++i;
            else if (inComment && line.compare(i, 2, "*/") == 0)
                inComment = false, ++i;
        }
        if (wasInComment) continue;
        std::smatch m;
        if (std::regex_search(line, m, kLine)) out.push_back({file, n, m[2].str(), m[1].str() == "<"});
    }
    return out;
}

std::string IncludeRules::Resolve(const Include& include) const {
    std::vector<fs::path> bases;
    // Only quoted includes look beside the including file. Normalizing then folds the dots:
    // "../../game/GameTypes.h" from engine/core becomes "game/GameTypes.h", whose top folder is
    // game.
    if (!include.angled) bases.push_back(fs::path(include.file).parent_path());
    bases.emplace_back();
    // Tried last, so a file under the root wins over a helper of the same name under tests/. A
    // helper found here keeps its tests/ prefix and counts as tests, not as the layer it is named
    // after.
    if (TopFolder(include.file) == "tests") bases.emplace_back("tests");
    for (const fs::path& base : bases) {
        const fs::path candidate = (base / include.target).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(root_ / candidate, ec)) return candidate.generic_string();
    }
    return fs::path(include.target).lexically_normal().generic_string();
}

std::optional<std::string> IncludeRules::Violation(const Include& include) const {
    const std::string from = TopFolder(include.file);
    const std::string to = TopFolder(Resolve(include));
    if (include.file == kHarnessPicker && to == "harness") return std::nullopt;
    for (const std::string& layer : ForbiddenFor(from))
        if (to == layer) return from + " may not include " + layer;
    return GameOrderViolation(include.file, Resolve(include));
}

const std::vector<std::string>& IncludeRules::GameFolderOrder() { return kGameOrder; }

std::vector<std::string> IncludeRules::UnorderedGameFolders() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root_ / "game", ec))
        if (entry.is_directory() &&
            std::count(kGameOrder.begin(), kGameOrder.end(), entry.path().filename().string()) == 0)
            out.push_back("game/" + entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> IncludeRules::SourceFiles(const std::vector<std::string>& folders) const {
    std::vector<std::string> out;
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(root_ / folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                out.push_back(fs::relative(entry.path(), root_).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The returned reference must survive later insertions: JsonChain loops over it while its
// recursive calls add more files. std::map guarantees that; a container that moves its elements
// would not.
const std::vector<Include>& IncludeRules::IncludesOf(const std::string& file) const {
    auto it = includes_.find(file);
    if (it != includes_.end()) return it->second;
    std::ifstream in(root_ / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return includes_[file] = Parse(file, text.str());
}

std::vector<std::string> IncludeRules::LayerViolations() const {
    std::vector<std::string> out;
    for (const std::string& file :
         SourceFiles({"engine", "platform", "game", "app", "harness", "tools", "tests", "bench"}))
        for (const Include& inc : IncludesOf(file))
            if (auto why = Violation(inc))
                out.push_back(file + ":" + std::to_string(inc.line) + ": #include " + (inc.angled ? "<" : "\"") +
                              inc.target + (inc.angled ? ">" : "\"") + ": " + *why);
    return out;
}

std::vector<std::string> IncludeRules::JsonChain(const std::string& file, std::set<std::string>& seen) const {
    // A file met before is either on the current path, so this ends include cycles, or was already
    // searched without reaching JSON.
    if (!seen.insert(file).second) return {};
    for (const Include& inc : IncludesOf(file)) {
        // Compared as written, before resolving, because the library need not lie under the root.
        if (inc.target == kJsonHeader) return {file, kJsonHeader};
        const std::string target = Resolve(inc);
        std::error_code ec;
        if (!fs::is_regular_file(root_ / target, ec)) continue; // a system or library header
        std::vector<std::string> rest = JsonChain(target, seen);
        if (!rest.empty()) {
            rest.insert(rest.begin(), file);
            return rest;
        }
    }
    return {};
}

std::vector<std::string> IncludeRules::HeadersReachingJson() const {
    std::vector<std::string> out;
    for (const std::string& file : SourceFiles({"engine", "platform", "game"})) {
        // The listed headers are excused only as starting points. Another header that reaches JSON
        // through one of them is still reported, with that header in its chain.
        if (!IsHeader(file) || std::count(kJsonHeaders.begin(), kJsonHeaders.end(), file)) continue;
        // Each header needs a fresh set. With a shared one, a second header reaching JSON through
        // an already visited file would get an empty chain and go unreported.
        std::set<std::string> seen;
        const std::vector<std::string> chain = JsonChain(file, seen);
        if (chain.empty()) continue;
        std::string line = chain.front();
        for (size_t i = 1; i < chain.size(); ++i) line += " -> " + chain[i];
        out.push_back(line);
    }
    return out;
}

} // namespace layering
