#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
template <class T>
class TypeBuilder;

enum CallbackBits : uint32_t {
    kCallbackUpdate = 1u << 0,
    kCallbackFixedUpdate = 1u << 1,
    kCallbackLateUpdate = 1u << 2,
    kCallbackInputUpdate = 1u << 3,
};

// Base of every component. The engine calls the virtual callbacks in its frame order; a component
// that does not override InputUpdate/Update/FixedUpdate/LateUpdate costs nothing in those phases.
class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}    // once, when the object is first active
    virtual void OnEnable() {} // each time it becomes enabled and active
    virtual void Start() {}    // once, before its first Update
    // Every frame, right after the input events and the interface's pointer taps and before the
    // physics steps: where player input is read, so a key acts at the same point as a touch.
    virtual void InputUpdate() {}
    virtual void Update() {}      // every frame
    virtual void LateUpdate() {}  // after every frame's Update, routines and delayed calls
    virtual void FixedUpdate() {} // every physics step
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo* typeInfo() const { return type_; }
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Delayed calls by method name, in scaled game time; they stop when this component is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Runs the routine up to its first wait, then resumes it in later frames. Stopped when this
    // component is destroyed or its object becomes inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls a registered method of this component by name; false when there is none.
    bool CallMethod(std::string_view method, const Value& arg = {});
    bool HasMethod(std::string_view method) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* FindObjectOfType() const;

    uint32_t callbacks() const { return callbacks_; }
    bool isDestroyQueuedComponent() const { return destroyQueued_; }
    bool updateIdle() const { return updateIdle_; }
    // Rises with every component added: on one object, the order of its components.
    uint64_t sceneOrder() const { return order_; }

protected:
    Component() = default;
    // While idle, the frame loop passes this component's Update by without calling it: for a
    // component with nothing to do until something from outside (a delayed call, a message)
    // wakes it. Kept while the component is disabled.
    void SetUpdateIdle(bool idle);

private:
    friend class GameObject;
    friend class Engine;
    friend class BehaviourList;
    friend class StartQueue;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t order_ = 0;
    uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyQueued_ = false;
    bool onDestroyCalled_ = false;
    bool updateIdle_ = false;
    int slots_[4] = {-1, -1, -1, -1};
};

template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallbackUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCallbackFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCallbackLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::InputUpdate), void (Component::*)()>) m |= kCallbackInputUpdate;
    return m;
}

} // namespace engine
