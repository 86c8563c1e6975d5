#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/LoadLimits.h"

namespace engine {

class Engine;
class GameObject;
class Component;
class TypeRegistry;
class JsonValue;

// State of one file (or one template instance) while its objects are built: object ids,
// references waiting for every object to exist, and the file name for error messages.
class LoadContext {
public:
    // The default bounds on one load; the engine's own are in its EngineConfig (LoadLimits).
    static constexpr int kMaxDepth = LoadLimits{}.maxObjectDepth;
    static constexpr int kMaxObjects = LoadLimits{}.maxObjects;

    LoadContext(Engine& engine, std::string file);

    Engine& engine() const { return engine_; }
    const TypeRegistry& types() const;
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const;
    // The same error for a file whose context has gone (a check at the end of the load).
    [[noreturn]] static void FailIn(const std::string& file, const std::string& path, const std::string& message);

    // Runs after every object of the file is built (reference resolution).
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    void RunDeferred();
    // Runs once the whole load is built and resolved, the changes of every template instance
    // included: checks of the names a file binds (a button's component and method), which fail
    // the load with FailIn. Kept by the outermost context, so a check must not refer to this one.
    void DeferCheck(std::function<void()> check) { Outermost().checks_.push_back(std::move(check)); }
    // The load's checks, called by the builder of a scene or template instance (a copy of live
    // objects has none run: its names were checked when the original was built).
    void RunChecks();

    void AddId(const std::string& id, GameObject* object, const std::string& path);
    void AddRoot(GameObject* root) { roots_.push_back(root); }
    // Every object built, so a failed load can take them all away again.
    void Track(GameObject* object);
    void TrackInto(LoadContext& outer) { trackParent_ = &outer; }

    // One object level deeper for the whole load while it lives; fails past the depth limit.
    class Level {
    public:
        Level(LoadContext& ctx, const std::string& path);
        ~Level() { --load_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        LoadContext& load_;
    };
    // A template being instanced while it lives; fails when it is instanced inside itself.
    class Instancing {
    public:
        Instancing(LoadContext& ctx, const std::string& resourcePath, const std::string& path);
        ~Instancing() { load_.templates_.pop_back(); }
        Instancing(const Instancing&) = delete;
        Instancing& operator=(const Instancing&) = delete;

    private:
        LoadContext& load_;
    };
    // Counts one more object for the whole load; fails past the object limit.
    void CountObject(const std::string& path);
    const std::vector<Ref<GameObject>>& created() const { return created_; }
    // Objects outside a copied tree, referenced as {"extern": index}.
    void SetExternals(const std::vector<Ref<GameObject>>* externals) { externals_ = externals; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // {"ref": "id"} or {"ref": "RootName/Child/Grandchild"}; null gives null.
    GameObject* ResolveObject(const JsonValue& ref, const std::string& path) const;
    // As ResolveObject, then the first component accepted by isType (or the one named in
    // "component"), failing when the object has none.
    Component* ResolveComponent(const JsonValue& ref, const std::string& path,
                                const std::function<bool(const Component&)>& isType, const std::string& typeName) const;

private:
    Engine& engine_;
    std::string file_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::function<void()>> checks_;
    std::vector<Ref<GameObject>> created_;
    // The context of the whole load, which keeps its depth, count and template chain.
    LoadContext& Outermost();

    LoadContext* trackParent_ = nullptr;
    int depth_ = 0;
    int objects_ = 0;
    std::vector<std::string> templates_;
    const std::vector<Ref<GameObject>>* externals_ = nullptr;
};

// State while live objects are written back to JSON for copying: objects inside the copied
// tree get ids, anything outside is referenced as it is.
class SaveContext {
public:
    std::unordered_map<const GameObject*, std::string> internalIds;
    std::vector<Ref<GameObject>> externals;
    nlohmann::json RefTo(GameObject* target, const Component* component);
};

} // namespace engine
