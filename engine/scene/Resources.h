#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/LoadLimits.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

// Loads object templates by resources path ("Prefabs/Menues/PausePopup" →
// <assets>/Resources/Prefabs/Menues/PausePopup.json) and caches them; resolves asset paths and
// scene names. Files are looked for in the asset folder first, then in the added roots (what the
// build generates: music, level scenes).
class JsonDocument;

class Resources {
public:
    explicit Resources(std::string assetRoot);

    const std::string& assetRoot() const { return root_; }
    // Another folder searched for asset files after the main one (files made at build time).
    void AddAssetRoot(std::string root) { extraRoots_.push_back(std::move(root)); }
    // Null (with an error naming the file) when missing or malformed.
    TemplatePtr LoadTemplate(const std::string& resourcePath);
    // Loads a template into the cache ahead of its use, from any thread; quiet when it cannot be
    // loaded, which LoadTemplate will say when it is used.
    void Prefetch(const std::string& resourcePath);
    // The templates a scene or template text instances ({"template": "PATH"}), first use first.
    static std::vector<std::string> InstancedTemplates(const std::string& text);
    // A resources path must stay inside the asset folder: no "..", no absolute paths.
    static bool IsSafeRelativePath(const std::string& path);
    // The first existing file of that name under the asset folders; "" when there is none.
    std::string ResolveAsset(const std::string& relativePath) const;
    std::string ScenePath(const std::string& sceneName) const;
    void ClearCache();

    // The default bounds: beyond them a file is refused before it is built.
    static constexpr std::uintmax_t kMaxFileBytes = LoadLimits{}.maxFileBytes;
    static constexpr int kMaxJsonDepth = LoadLimits{}.maxJsonDepth;
    // The bounds of this engine's loads (its EngineConfig's).
    const LoadLimits& limits() const { return limits_; }
    void SetLimits(const LoadLimits& limits) { limits_ = limits; }

    // Reads a regular file whole (up to the limit's size); anything else (a pipe, a device, a
    // folder) is refused at once. The error text names the file.
    static std::optional<std::string> ReadText(const std::string& file, std::string& error,
                                               const LoadLimits& limits = {});
    // Reads and parses a JSON file; the error text names the file (and line, for syntax errors).
    static std::shared_ptr<const JsonDocument> ReadJson(const std::string& file, std::string& error,
                                                        const LoadLimits& limits = {});
    // The same for a text already read; `file` names it in the error.
    static std::shared_ptr<const JsonDocument> ParseJson(std::string text, const std::string& file, std::string& error,
                                                         const LoadLimits& limits = {});

private:
    TemplatePtr Load(const std::string& resourcePath, bool quiet);

    std::string root_;
    LoadLimits limits_;
    std::vector<std::string> extraRoots_;
    std::mutex mutex_;
    std::unordered_map<std::string, TemplatePtr> cache_;
};

} // namespace engine
