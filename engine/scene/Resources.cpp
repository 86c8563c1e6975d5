/*
 * Turns resource paths and scene names into files under the asset folders, reads them whole within
 * the size and depth limits, and keeps the parsed templates for reuse. A template goes through
 * Load, which checks the path, resolves it, and passes the file to ReadJson, itself ReadText
 * followed by ParseJson. Those three hand failures back as an empty result and an error text; Load
 * decides whether they are logged. The mutex guards the cache alone, so the roots and limits must
 * be set before other threads call Prefetch.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/JsonDocument.h"

namespace engine {

Resources::Resources(std::string assetRoot) : root_(std::move(assetRoot)) {}

// Judges the text alone, without looking at the disk. The ".." test compares whole path parts, so
// "a/../b" is refused while "a..b" passes.
bool Resources::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// The first hit wins, so a file in the main folder hides one of the same name in an added root.
// The error_code overloads make a failed lookup count as a missing file instead of throwing.
std::string Resources::ResolveAsset(const std::string& relativePath) const {
    if (!IsSafeRelativePath(relativePath)) return {};
    std::error_code ec;
    auto main = std::filesystem::path(root_) / relativePath;
    if (std::filesystem::is_regular_file(main, ec)) return main.string();
    for (const auto& root : extraRoots_) {
        auto candidate = std::filesystem::path(root) / relativePath;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::string Resources::ScenePath(const std::string& sceneName) const {
    // A name longer than ".json" that ends in it is taken as a file path and returned unchanged;
    // "Level1" becomes "Scenes/Level1.json" under an asset folder.
    const bool isFile = sceneName.size() > 5 && sceneName.compare(sceneName.size() - 5, 5, ".json") == 0;
    if (isFile) return sceneName;
    if (!IsSafeRelativePath(sceneName)) return {};
    const std::string found = ResolveAsset("Scenes/" + sceneName + ".json");
    // When no folder has the scene, the path in the main folder is returned anyway, so that the
    // read that follows fails with a file name in its error. Empty is kept for a refused name.
    return found.empty() ? (std::filesystem::path(root_) / "Scenes" / (sceneName + ".json")).string() : found;
}

std::optional<std::string> Resources::ReadText(const std::string& file, std::string& error, const LoadLimits& limits) {
    const std::uintmax_t most = limits.maxFileBytes;
    // Opened without waiting, so that a pipe or a device is refused instead of blocking the load
    // until something writes to it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = file + ": cannot be opened";
        return std::nullopt;
    }
    // Closes the descriptor on every way out below, the early error returns included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // The open descriptor is examined, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file + ": not a regular file; a scene or template is read from a file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > most) {
        error = file + ": " + std::to_string(size) + " bytes; a scene or template file holds at most " +
                std::to_string(most);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    // Whatever the size said (a file still being written), read to the end, but no further than
    // the limit.
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = file + ": cannot be read";
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(block, static_cast<std::size_t>(got));
        // Tested after each block, so the text outgrows the limit by at most one block of 65536
        // bytes before the read is given up. A file of exactly the limit is accepted.
        if (text.size() > most) {
            error = file + ": more than " + std::to_string(most) + " bytes; a scene or template file holds at most " +
                    std::to_string(most);
            return std::nullopt;
        }
    }
    return text;
}

std::shared_ptr<const JsonDocument> Resources::ReadJson(const std::string& file, std::string& error,
                                                        const LoadLimits& limits) {
    auto text = ReadText(file, error, limits);
    return text ? ParseJson(std::move(*text), file, error, limits) : nullptr;
}

// Scans the raw text without parsing it, so the names are available while the real parse is still
// running. The result serves prefetching: a path left out here is still loaded when its instance
// is built.
std::vector<std::string> Resources::InstancedTemplates(const std::string& text) {
    // A quote inside a JSON string is escaped, so this spelling is a key wherever it stands.
    static constexpr std::string_view kKey = "\"template\"";
    std::vector<std::string> paths;
    for (size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at + kKey.size())) {
        size_t i = at + kKey.size();
        const auto skipSpace = [&] {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        };
        skipSpace();
        // Without a colon the word is a string value, as in {"name": "template"}, and the search
        // goes on behind it.
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        skipSpace();
        if (i >= text.size() || text[i] != '"') continue;
        const size_t end = text.find('"', i + 1);
        // No closing quote in the rest of the text means no later path can be complete either.
        if (end == std::string::npos) break;
        std::string path = text.substr(i + 1, end - i - 1);
        // A backslash means the path has an escape, which this scan does not decode; it also
        // catches a path cut short at an escaped quote. Repeated paths are dropped by a linear
        // search.
        if (path.find('\\') == std::string::npos && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

// Thrown to leave the parser from within a callback; ParseJson catches it and words the error.
struct TooDeep {};

// The plain document builder with a cap on nesting, refused while parsing, before anything
// recursive (copies, the builder) sees it. (The parser's callback form would do the same, but it
// looks through the whole enclosing array after every object, which is quadratic in a scene's
// objects.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    DepthLimitedBuilder(nlohmann::json& result, int maxDepth) : json_sax_dom_parser(result), maxDepth_(maxDepth) {}
    bool start_object(std::size_t elements) { return Open() && json_sax_dom_parser::start_object(elements); }
    bool start_array(std::size_t elements) { return Open() && json_sax_dom_parser::start_array(elements); }
    // The comma operator lowers the depth first and then returns the base class's result.
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }

private:
    bool Open() {
        // With a limit of 2, "[[1]]" passes and the third bracket of "[[[1]]]" throws. Throwing,
        // rather than returning false, lets ParseJson tell excess depth from a syntax error.
        if (depth_ >= maxDepth_) throw TooDeep{};
        ++depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};

} // namespace

std::shared_ptr<const JsonDocument> Resources::ParseJson(std::string text, const std::string& file, std::string& error,
                                                         const LoadLimits& limits) {
    const int most = limits.maxJsonDepth;
    // The text is not moved into the quick reader because the library may have to read it again
    // below.
    if (auto doc = JsonDocument::Parse(text, most)) return doc;
    // Refused by the quick reader: the library reads the rarity or says what is wrong.
    try {
        nlohmann::json doc;
        DepthLimitedBuilder builder(doc, most);
        nlohmann::json::sax_parse(text, &builder);
        return JsonDocument::FromLibrary(doc);
    } catch (const nlohmann::json::exception& e) { // syntax, and numbers too big for a double
        error = file + ": " + e.what();
    } catch (const TooDeep&) {
        error = file + ": nested deeper than " + std::to_string(most) + " levels";
    }
    return nullptr;
}

TemplatePtr Resources::LoadTemplate(const std::string& resourcePath) { return Load(resourcePath, false); }

void Resources::Prefetch(const std::string& resourcePath) { Load(resourcePath, true); }

// Returns the cached template or reads it. The lock is released during the read, so a slow file
// does not hold up other threads. Failures are not cached: after a quiet failed Prefetch,
// LoadTemplate tries again and logs the reason.
TemplatePtr Resources::Load(const std::string& resourcePath, bool quiet) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    }
    if (!IsSafeRelativePath(resourcePath)) {
        if (!quiet) Log::Error("Resource path refused: " + resourcePath);
        return nullptr;
    }
    std::string file = ResolveAsset("Resources/" + resourcePath + ".json");
    // Nothing was found; the main folder's path is used so that the error names a file.
    if (file.empty()) file = (std::filesystem::path(root_) / "Resources" / (resourcePath + ".json")).string();
    std::string error;
    auto doc = ReadJson(file, error, limits_);
    if (!doc) {
        if (!quiet) Log::Error("Template " + resourcePath + " not loaded: " + error);
        return nullptr;
    }
    const JsonValue* object = nullptr;
    if (const JsonValue* objects = doc->root().Find("objects"); objects && objects->isArray() && objects->size() == 1)
        object = &(*objects)[0];
    if (!object || !object->isObject()) {
        if (!quiet)
            Log::Error("Template " + resourcePath + " not loaded: " + file +
                       ": /objects: a template holds exactly one root object");
        return nullptr;
    }
    // The object pointer leads into doc, so both are stored together and the shared document keeps
    // it valid.
    auto t = std::make_shared<ObjectTemplate>(ObjectTemplate{resourcePath, file, doc, object});
    std::lock_guard lock(mutex_);
    // Read on two threads at once, the first one stays: a template is one object for its users.
    return cache_.emplace(resourcePath, std::move(t)).first->second;
}

// Templates still held elsewhere live on through their shared pointers; the next Load of a path
// reads its file again.
void Resources::ClearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

} // namespace engine
