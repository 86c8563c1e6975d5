#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layering {

// One #include line of a source file.
struct Include {
    std::string file; // the including file, relative to the repository root
    int line = 0;
    std::string target; // as written between the quotes or angle brackets
    bool angled = false;
};

// The include rules of the repository: engine <- platform <- game <- app <- harness, so engine
// includes nothing from platform or game, platform nothing from game, nothing outside app and the
// harness includes app, and of app only main.cpp includes the harness (the benchmarks may use its
// autoplay); inside game/ each folder includes only the folders below it (see GameFolderOrder);
// and the JSON library is reached only through the scene code's own headers.
class IncludeRules {
public:
    explicit IncludeRules(std::filesystem::path root);

    // The #include lines of a source text (commented-out lines are not includes).
    static std::vector<Include> Parse(const std::string& file, const std::string& text);
    // The repository path an include names: next to the including file first, then from the
    // root (and, for tests, from tests/), as the build's include paths do. Names that exist
    // nowhere are taken from the root.
    std::string Resolve(const Include& include) const;
    // Why the include breaks a layer rule, or nothing when it is allowed.
    std::optional<std::string> Violation(const Include& include) const;

    // The folders of game/, lowest first.
    static const std::vector<std::string>& GameFolderOrder();
    // Folders of game/ that have no place in that order.
    std::vector<std::string> UnorderedGameFolders() const;

    // Every broken layer rule in the source folders, one line each ("file:line: ...").
    std::vector<std::string> LayerViolations() const;
    // Headers of engine, platform and game that reach <nlohmann/json.hpp>, with the path.
    std::vector<std::string> HeadersReachingJson() const;

private:
    std::vector<std::string> SourceFiles(const std::vector<std::string>& folders) const;
    const std::vector<Include>& IncludesOf(const std::string& file) const;
    // The chain of headers from file to json.hpp; empty when it does not get there.
    std::vector<std::string> JsonChain(const std::string& file, std::set<std::string>& seen) const;

    std::filesystem::path root_;
    mutable std::map<std::string, std::vector<Include>> includes_; // read once per file
};

} // namespace layering
