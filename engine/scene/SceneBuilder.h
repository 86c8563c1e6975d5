#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class Engine;
class JsonValue;
class GameObject;
class Transform;
class LoadContext;
class SaveContext;

// Builds scene objects from the JSON scene format in two phases: every object of a file first,
// then references by id or path; the caller wakes the roots afterwards.
class SceneBuilder {
public:
    // Builds the roots of a scene document; throws SceneError (file and JSON path in the text),
    // leaving nothing behind.
    static std::vector<GameObject*> BuildDocument(Engine& engine, const JsonValue& doc, const std::string& file);
    // Builds, resolves and wakes a template instance; null with an error log when it fails.
    static GameObject* Instantiate(Engine& engine, const TemplatePtr& source, Transform* parent,
                                   const Vector3* position, const Quaternion* rotation);
    // A deep copy of a live object tree, internal references remapped into the copy.
    static GameObject* Clone(Engine& engine, GameObject* original, Transform* parent);

    static GameObject* BuildObject(LoadContext& ctx, const JsonValue& j, const std::string& path, Transform* parent);
    static nlohmann::json Serialize(GameObject& root, SaveContext& ctx);

private:
    // An entry's keys, components and children on an object made for it (merge false) or on an
    // object that came from a template (merge true: components of a type it has are changed, not
    // added, and a child entry with a "path" changes the object at that path instead of adding one).
    static void ApplyEntry(LoadContext& ctx, GameObject& g, const JsonValue& j, const std::string& path, bool merge);
    static void ApplyToDescendant(LoadContext& ctx, GameObject& instance, const JsonValue& j, const std::string& path);
};

} // namespace engine
