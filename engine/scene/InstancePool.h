#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class Engine;
class GameObject;

// Instances of templates kept for reuse, for effects made again and again (a pickup's burst):
// an instance whose root has switched itself off is taken again instead of building a new one
// from the template. Taking one puts back the local pose and the active flag of every object in
// it as they were built, then places and switches on the root; its components get OnEnable again
// (not Awake or Start), so a pooled template's components start afresh in OnEnable. Instances are
// scene objects and go with their scene.
class InstancePool {
public:
    explicit InstancePool(Engine& engine) : engine_(engine) {}

    // An idle instance of the template at that pose, or a new one; null when it cannot be built.
    GameObject* Spawn(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation);
    // Builds switched-off instances until `count` of the template wait idle, so that the spawns
    // of a steady frame need not build (or allocate) anything.
    void Reserve(const TemplatePtr& source, int count);

private:
    struct Pose {
        Ref<GameObject> object;
        Vector3 position, scale;
        Quaternion rotation;
        bool active;
    };
    struct Instance {
        Ref<GameObject> root;
        std::vector<Pose> poses; // the tree as built, root first
    };
    struct Entry {
        TemplatePtr source;
        std::vector<Instance> instances;
    };

    Entry& EntryFor(const TemplatePtr& source);
    static bool IsIdle(const Instance& instance);
    Instance* Idle(Entry& entry);
    Instance* Build(Entry& entry, const Vector3* position, const Quaternion* rotation);
    static void Restore(Instance& instance);

    Engine& engine_;
    std::unordered_map<const ObjectTemplate*, Entry> entries_;
};

} // namespace engine
