/*
 * Keeps a scene object's component list, holds its effective active state in step with its
 * ancestors, and passes named messages to its components. New components go through Attach, which
 * fills them in before the engine hears of them. Changes of activity or parent meet in
 * RefreshActiveInHierarchy, which notifies the engine and then walks down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this), name_(std::move(name)) {}

// Components are cleared in the body, while the object's other members are still alive for their
// destructors.
GameObject::~GameObject() {
    KillHandles();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is outside 0-31 on " + name_ + "; kept " +
                     std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // Reads the parent's cached flag, so parents must refresh before children: an object with
    // activeSelf_ true under an inactive parent gets false.
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Children depend on this object only through this flag, so an unchanged value ends the walk.
    if (now == activeInHierarchy_) return;
    // Stored before the engine calls, so a nested SetActive compares against the new state.
    activeInHierarchy_ = now;
    if (now) {
        if (!building_) engine_.ActivateComponents(this);
    } else {
        engine_.DeactivateComponents(this);
    }
    // A callback may have flipped this object again; children follow what it is now.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Component type " + type.name + " cannot be created");
        return nullptr;
    }
    return Attach(type.create(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->type_ = &type;
    raw->callbacks_ = type.callbacks;
    raw->order_ = engine_.nextOrder_++;
    components_.push_back(std::move(c));
    engine_.ComponentAdded(raw);
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = engine_.types().Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (!c->destroyQueued_ && type->isInstance(*c)) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const Value& arg) {
    if (!activeInHierarchy_) return false;
    bool received = false;
    // Indexed because a called method may add components and reallocate the vector; those added
    // are reached too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyQueued_) continue;
        if (c->CallMethod(method, arg)) received = true;
    }
    if (!received) Log::Error("SendMessage " + std::string(method) + " has no receiver on " + name_ + "!");
    return received;
}

bool GameObject::isPersistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts; one set on a child has no effect here.
    return t->gameObject().persistent_;
}

} // namespace engine
