#pragma once
#include <memory>
#include <string>

namespace engine {

class JsonDocument;
class JsonValue;

// A stored scene object (with children and components) that can be instantiated.
struct ObjectTemplate {
    std::string resourcePath;                // e.g. "Prefabs/Menues/PausePopup"
    std::string file;                        // where it was read from, for error messages
    std::shared_ptr<const JsonDocument> doc; // the file as read
    const JsonValue* object = nullptr;       // the root object's description, inside doc
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

// A path to an asset file (audio clip, sprite), relative to the asset folder.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

} // namespace engine
