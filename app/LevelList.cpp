/*
 * Counts a scene's levels straight from its JSON file. Count resolves the scene name through the
 * asset folders and parses the file, and GameScenes searches the tree depth first. A file that is
 * not found, cannot be opened or does not parse gives an empty result.
 */
#include "app/LevelList.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"

namespace app {
namespace {

// The length of the first game manager's gameScenes anywhere in the scene; -1 when there is none.
long long GameScenes(const nlohmann::json& value) {
    if (value.is_object()) {
        const auto type = value.find("type");
        const auto scenes = value.find("gameScenes");
        if (type != value.end() && *type == "GameManager" && scenes != value.end() && scenes->is_array())
            return static_cast<long long>(scenes->size());
    }
    if (value.is_structured()) {
        for (const auto& item : value) {
            // A result of -1 means keep looking; an empty list gives 0, which ends the search and
            // which Count reports as empty.
            if (const long long count = GameScenes(item); count >= 0) return count;
        }
    }
    return -1;
}

} // namespace

std::optional<int> LevelList::Count(const std::string& assetDir, const std::string& scene) {
    engine::Resources resources(assetDir);
    resources.AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    const std::string path = resources.ScenePath(scene);
    if (path.empty()) return std::nullopt;
    std::ifstream file(path);
    if (!file) return std::nullopt;
    // With exceptions switched off, malformed JSON comes back as a discarded value.
    const auto document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    const long long count = GameScenes(document);
    if (count <= 0) return std::nullopt;
    return static_cast<int>(count);
}

} // namespace app
