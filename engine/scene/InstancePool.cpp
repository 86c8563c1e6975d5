/*
 * Reuses instances of a template instead of building a new one for each Spawn. An instance counts
 * as idle, free for Spawn to take, once its root is inactive and has no parent. entries_ groups
 * the instances by template; EntryFor drops the dead ones first, which IsIdle relies on when it
 * dereferences the root.
 */
#include "engine/scene/InstancePool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

InstancePool::Entry& InstancePool::EntryFor(const TemplatePtr& source) {
    Entry& entry = entries_[source.get()];
    if (!entry.source) entry.source = source;
    // Instances go with their scene; forget the ones that are gone.
    std::erase_if(entry.instances, [](const Instance& i) { return !i.root || i.root->isDestroyQueued(); });
    return entry;
}

bool InstancePool::IsIdle(const Instance& instance) {
    return !instance.root->activeSelf() && !instance.root->transform().parent();
}

InstancePool::Instance* InstancePool::Idle(Entry& entry) {
    for (Instance& i : entry.instances)
        if (IsIdle(i)) return &i;
    return nullptr;
}

// Records the tree with parents first, so poses.front() is the root, as Spawn expects. position
// and rotation are given together or both null.
InstancePool::Instance* InstancePool::Build(Entry& entry, const Vector3* position, const Quaternion* rotation) {
    GameObject* root =
        position ? engine_.Instantiate(entry.source, *position, *rotation) : engine_.Instantiate(entry.source);
    if (!root) return nullptr;
    Instance& instance = entry.instances.emplace_back();
    instance.root = root;
    std::vector<GameObject*> tree{root};
    // tree grows inside the loop, hence the index and the fresh size check.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
    for (GameObject* g : tree) {
        const Transform& t = g->transform();
        instance.poses.push_back({g, t.localPosition(), t.localScale(), t.localRotation(), g->activeSelf()});
    }
    return &instance;
}

// Resets transforms and active flags only; objects added after Build are not touched.
void InstancePool::Restore(Instance& instance) {
    // The root stays off until the caller has placed it, so nothing wakes on the way.
    for (Pose& p : instance.poses) {
        GameObject* g = p.object.Get();
        if (!g) continue;
        Transform& t = g->transform();
        t.SetLocalPosition(p.position);
        t.SetLocalRotation(p.rotation);
        t.SetLocalScale(p.scale);
        if (g != instance.root.Get()) g->SetActive(p.active);
    }
}

GameObject* InstancePool::Spawn(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation) {
    if (!source) return engine_.Instantiate(source, position, rotation);
    Entry& entry = EntryFor(source);
    Instance* instance = Idle(entry);
    if (!instance) { // the first of its kind is built where it is wanted, as Instantiate would
        instance = Build(entry, &position, &rotation);
        return instance ? instance->root.Get() : nullptr;
    }
    Restore(*instance);
    GameObject* root = instance->root.Get();
    // Placed while still inactive, so nothing wakes at the old position.
    root->transform().SetPositionAndRotation(position, rotation);
    root->SetActive(instance->poses.front().active);
    return root;
}

// Counts idle instances only: with 2 idle and a count of 5, three are built.
void InstancePool::Reserve(const TemplatePtr& source, int count) {
    if (!source) return;
    Entry& entry = EntryFor(source);
    int idle = static_cast<int>(std::count_if(entry.instances.begin(), entry.instances.end(), IsIdle));
    for (; idle < count; ++idle) {
        Instance* instance = Build(entry, nullptr, nullptr);
        if (!instance) return;
        // Comes after Build has recorded the root's active flag, which Spawn later restores.
        instance->root->SetActive(false);
    }
}

} // namespace engine
