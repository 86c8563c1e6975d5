/*
 * Gives components their own view of the engine: most calls are forwarded through the owning
 * object, with this component as the target. State flags are changed here first, and the engine is
 * told only when the change has an effect. Methods called by name are looked up in the type's
 * registered table.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

void Component::SetUpdateIdle(bool idle) {
    if (idle == updateIdle_) return;
    updateIdle_ = idle;
    engine().SetUpdateIdle(this, idle);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, on an inactive object or once destruction is queued, only the flag changes and
    // the engine is not called.
    if (!awakeCalled_ || !owner_->activeInHierarchy() || destroyQueued_) return;
    if (enabled)
        engine().EnableComponent(this);
    else
        engine().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awakeCalled_ && enableCalled_ && owner_->activeInHierarchy() && !destroyQueued_;
}

void Component::Invoke(std::string_view method, float delay) { engine().ScheduleInvoke(this, method, delay, 0); }

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    // A rate of zero or less is passed on as 0, which DelayedCallQueue treats as a single call.
    engine().ScheduleInvoke(this, method, delay, rate > 0 ? rate : 0);
}

void Component::CancelInvoke() { engine().CancelInvoke(this, {}); }
void Component::CancelInvoke(std::string_view method) { engine().CancelInvoke(this, method); }
bool Component::IsInvoking(std::string_view method) const { return engine().IsInvoking(this, method); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The refused routine is dropped and the caller gets an empty handle.
    if (!owner_->activeInHierarchy() || destroyQueued_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner_->name() + "' is inactive!");
        return {};
    }
    return engine().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { engine().StopRoutine(handle); }
void Component::StopAllCoroutines() { engine().StopRoutinesOf(this); }

bool Component::HasMethod(std::string_view method) const { return type_ && type_->FindMethod(method); }

bool Component::CallMethod(std::string_view method, const Value& arg) {
    // A component without type information has no callable methods, so the result is false.
    const MethodInfo* m = type_ ? type_->FindMethod(method) : nullptr;
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

} // namespace engine
