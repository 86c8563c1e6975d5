/*
 * Keeps the game objects, takes their components through Awake, enabling, disabling and
 * destruction, and calls their callbacks phase by phase in Frame. Changes that would disturb a
 * walk are put off: newly enabled components wait in the behaviour lists until FlushLists, and
 * Destroy only flags and queues its target until ProcessDestroyQueue near the end of the frame. A
 * destroyed object stays in objects_ with its handles killed until a later sweep frees it.
 * Callbacks may create, enable or destroy things at nearly any point, so most loops here go by
 * index and state flags are set before the callback they guard.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/EngineTypes.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/graphics/DrawLists.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/InstancePool.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Follows the engine last constructed, run or torn down, so with several alive Current() answers
// for the one whose frame is running.
Engine* gCurrent = nullptr;
} // namespace

// random_ reads the member config_, since the parameter has already been moved from; config_ must
// stay declared before random_ in the class.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.randomSeed) {
    StaticResets::RunAll();
    // Set before the subsystems are built, so Current() already answers inside their constructors.
    gCurrent = this;
    physics_ = std::make_unique<PhysicsWorld>(*this);
    resources_ = std::make_unique<Resources>(config_.assetRoot);
    resources_->SetLimits(config_.loadLimits);
    scenes_ = std::make_unique<SceneManager>(*this);
    application_ = std::make_unique<Application>();
    nullAudio_ = std::make_unique<NullAudio>();
    ui_ = std::make_unique<UiSystem>(*this);
    pool_ = std::make_unique<InstancePool>(*this);
    drawLists_ = std::make_unique<DrawLists>();
    RegisterEngineTypes(types_);
}

Engine::~Engine() {
    gCurrent = this;
    // Roots only, as DestroyNow takes the children along. The size is read again on each pass, so
    // a root created by an OnDestroy is torn down too, while the subsystems still exist.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->IsAlive() && !o->transform().parent()) DestroyNow(o);
    }
    std::erase_if(objects_, [](const auto& o) { return !o->IsAlive(); });
    objects_.clear();
    routines_.Clear();
    scenes_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->order_ = nextOrder_++;
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

// A delayed destroy leaves the object unflagged and findable until it falls due: a delay of 2 at
// time 10 is handled by the first frame whose time reaches 12. Zero or a negative delay queues it
// for the end of the current frame.
void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<GameObject>(object), time_.timeAsDouble() + delay});
        return;
    }
    if (object->destroyQueued_) return;
    // The whole tree is flagged, so lookups skip the children as well and a later Destroy of one
    // of them adds no second queue entry.
    MarkTreeDestroyQueued(object);
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform().root();
    if (root != &object->transform())
        Log::Warning("DontDestroyOnLoad only works for root GameObjects; kept the root of " + object->name());
    // DestroySceneObjects looks at this flag on roots only, so marking the root keeps the entire
    // tree.
    root->gameObject().persistent_ = true;
}

GameObject* Engine::Instantiate(const TemplatePtr& source, Transform* parent) {
    return SceneBuilder::Instantiate(*this, source, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return SceneBuilder::Instantiate(*this, source, parent, &position, &rotation);
}

GameObject* Engine::Instantiate(GameObject* original, Transform* parent) {
    return SceneBuilder::Clone(*this, original, parent);
}

// A plain name matches any active object. With a slash, the first part must name a root:
// "World/Tree/Leaf" looks for "Tree/Leaf" below each root called "World" until one gives an active
// object.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroyQueued_ && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->destroyQueued_ || o->name() != rootName) continue;
        Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyQueued_ && o->tag() == tag) out.push_back(o.get());
    return out;
}

// Depth first, each parent before its children; WakeTree and DestroyNow run their callbacks in
// this order.
void Engine::CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* c : object->transform().children()) CollectTree(&c->gameObject(), out);
}

void Engine::MarkTreeDestroyQueued(GameObject* object) {
    object->destroyQueued_ = true;
    for (Transform* c : object->transform().children()) MarkTreeDestroyQueued(&c->gameObject());
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentAdded(Component* c) {
    GameObject* g = c->owner_;
    // An object still being built is woken by WakeTree, and an inactive one by ActivateComponents
    // when it becomes active.
    if (g->building_ || !g->activeInHierarchy_) return;
    c->awakeCalled_ = true;
    c->Awake();
    // Checked again because Awake itself may have disabled the component, deactivated the object
    // or queued the component for destruction.
    if (c->enabled_ && g->activeInHierarchy_ && !c->destroyQueued_) EnableComponent(c);
}

void Engine::ActivateComponents(GameObject* g) {
    // Awake and OnEnable may add components, which can move the array. One added here has already
    // been through ComponentAdded, and its flags keep this loop from waking or enabling it twice.
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyQueued_) continue;
        if (!c->awakeCalled_) {
            c->awakeCalled_ = true;
            c->Awake();
        }
        // An Awake switched the object off: the remaining components wait for the next activation.
        if (!g->activeInHierarchy_) return;
        if (c->enabled_) EnableComponent(c);
    }
}

// enabled_ is left alone, so the same components are enabled again on reactivation; their routines
// are stopped for good.
void Engine::DeactivateComponents(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        DisableComponent(c);
        StopRoutinesOf(c);
    }
}

void Engine::EnableComponent(Component* c) {
    if (c->enableCalled_) return;
    // Pairs each OnEnable with one OnDisable. The flag and the lists are settled before OnEnable
    // runs, so a component that disables itself there is taken out again properly.
    c->enableCalled_ = true;
    if (c->callbacks_ & kCallbackUpdate) update_.Add(c);
    if (c->callbacks_ & kCallbackFixedUpdate) fixedUpdate_.Add(c);
    if (c->callbacks_ & kCallbackLateUpdate) lateUpdate_.Add(c);
    if (c->callbacks_ & kCallbackInputUpdate) inputUpdate_.Add(c);
    starts_.Add(c);
    drawLists_->Enabled(c);
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    update_.Remove(c);
    fixedUpdate_.Remove(c);
    lateUpdate_.Remove(c);
    inputUpdate_.Remove(c);
    drawLists_->Disabled(c);
    c->OnDisable();
}

void Engine::WakeTree(GameObject* root) {
    TreeScratch::Lease lease(trees_);
    // Leased for this call, since a callback may come back into WakeTree or DestroyNow while the
    // list is still being walked.
    std::vector<GameObject*>& tree = lease.list();
    CollectTree(root, tree);
    // Cleared on the whole tree before the first Awake, so a component which that Awake adds to
    // another object of the tree is not held back as still building.
    for (GameObject* g : tree) g->building_ = false;
    physics_->BeginBatch();
    // The state is tested per object at its turn, because an earlier Awake may have deactivated or
    // destroyed it.
    for (GameObject* g : tree)
        if (g->IsAlive() && g->activeInHierarchy_ && !g->destroyQueued_) ActivateComponents(g);
    physics_->EndBatch();
}

// Call only between phases: flushing closes holes and appends entries, which would shift the
// indices of a walk in progress.
void Engine::FlushLists() {
    update_.Flush();
    fixedUpdate_.Flush();
    lateUpdate_.Flush();
    inputUpdate_.Flush();
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(double unscaledDelta) {
    gCurrent = this;
    inFrame_ = true;
    // The music moves first: while it plays, the game clock runs on it.
    audio().Advance(std::max(0.0, unscaledDelta));
    const int steps = time_.BeginFrame(unscaledDelta, audio().MusicAdvance());
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart(*this);
    input_.BeginFrame();
    mainThread_.Drain();
    starts_.Flush();
    ui_->ProcessInput();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);
    // Starts run ahead of FlushLists, so a component enabled by a Start can still join the phase
    // that follows.
    starts_.Flush();
    FlushLists();
    for (size_t i = 0; i < inputUpdate_.size(); ++i)
        if (Component* c = inputUpdate_.at(i)) c->InputUpdate();

    starts_.Flush();
    RunFixedSteps(steps);

    starts_.Flush();
    FlushLists();
    for (size_t i = 0; i < update_.size(); ++i)
        if (Component* c = update_.awake(i)) c->Update();

    // After Update, at the same game time: a zero-delay Invoke made in Update runs in this frame,
    // while one made in LateUpdate waits for the next.
    delayedCalls_.Run(time_.timeAsDouble());
    routines_.Run();

    starts_.Flush();
    FlushLists();
    for (size_t i = 0; i < lateUpdate_.size(); ++i)
        if (Component* c = lateUpdate_.at(i)) c->LateUpdate();

    // The render sees the poses at the frame's time; everything else the physics poses.
    poses_.ApplyDrawn(time_.frameTime());
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender(*this);
    poses_.RestorePhysics();

    // Comes first because it feeds the queue that the next call empties, so an object that falls
    // due is gone within this frame.
    RunTimedDestroys();
    ProcessDestroyQueue();
    inFrame_ = false;
    // Pending loads wait until no phase is walking its list and the destroy queues are empty.
    scenes_->ApplyPendingLoads();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd(*this);
}

void Engine::RunFrames(int frames, double unscaledDelta) {
    for (int i = 0; i < frames; ++i) Frame(unscaledDelta);
}

void Engine::RunFixedSteps(int steps) {
    // Each step flushes anew, so a component enabled during one step can take part in the next.
    // FixedUpdate precedes the physics step, so what it sets acts in that same step. With zero
    // steps nothing here runs.
    for (int s = 0; s < steps; ++s) {
        time_.BeginFixedStep();
        poses_.BeginStep();
        starts_.Flush();
        FlushLists();
        for (size_t i = 0; i < fixedUpdate_.size(); ++i)
            if (Component* c = fixedUpdate_.at(i)) c->FixedUpdate();
        physics_->Step(time_.fixedDeltaTime());
        poses_.EndStep(time_.fixedTimeAsDouble(), time_.fixedDeltaTime());
        time_.EndFixedStep();
    }
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

namespace {
// Objects and components added by a callback are visited too; nothing is kept across one.
template <class F>
void ForEachActiveComponent(const std::vector<std::unique_ptr<GameObject>>& objects, F call) {
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o->activeInHierarchy() || o->isDestroyQueued()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->isActiveAndEnabled()) call(*c);
        }
    }
}
} // namespace

void Engine::SendApplicationFocus(bool focused) {
    // Stored first, so a callback that asks isFocused() gets the new state.
    application_->SetFocused(focused);
    ForEachActiveComponent(objects_, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    ForEachActiveComponent(objects_, [](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::ScheduleInvoke(Component* target, std::string_view method, double delay, double repeat) {
    // A negative delay counts as zero: at time 12.5, a delay of 0.5 is due at 13.0 and a delay of
    // -1 at 12.5.
    delayedCalls_.Schedule(target, method, time_.timeAsDouble() + std::max(0.0, delay), repeat);
}

void Engine::CancelInvoke(const Component* target, std::string_view method) { delayedCalls_.Cancel(target, method); }

bool Engine::IsInvoking(const Component* target, std::string_view method) const {
    return delayedCalls_.IsPending(target, method);
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    return routines_.Start(owner, std::move(routine));
}

void Engine::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }

void Engine::StopRoutinesOf(const Component* owner) { routines_.StopAllOf(owner); }

int Engine::runningRoutineCount() const { return routines_.runningCount(); }

// ---------------------------------------------------------------- destruction

void Engine::RunTimedDestroys() {
    if (timedDestroys_.empty()) return;
    const double now = time_.timeAsDouble();
    for (size_t i = 0; i < timedDestroys_.size();) {
        // Erasing moves the next entry into slot i, so i advances only past entries that stay.
        // With dues 5, 9, 6 at time 6, the first and last go and 9 remains. Entries whose object
        // is already gone are dropped whatever their time.
        if (timedDestroys_[i].due <= now || !timedDestroys_[i].object) {
            GameObject* o = timedDestroys_[i].object.Get();
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
}

void Engine::ProcessDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The batch is swapped out before it is walked: an OnDestroy that queues more fills the
        // emptied queue, and the outer loop comes round again for it.
        destroyingComponents_.swap(componentDestroyQueue_);
        for (Component* c : destroyingComponents_) DestroyComponentNow(c);
        destroyingComponents_.clear();
        destroying_.swap(destroyQueue_);
        for (GameObject* g : destroying_)
            if (g->IsAlive()) DestroyNow(g);
        destroying_.clear();
    }
    if (objectsDestroyed_) {
        objectsDestroyed_ = false;
        // Freed only after both queues have run dry, as the batches hold raw pointers to the
        // objects.
        std::erase_if(objects_, [](const auto& o) { return !o->IsAlive(); });
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    GameObject* g = c->owner_;
    DisableComponent(c);
    StopRoutinesOf(c);
    // A component that never woke gets no OnDestroy.
    if (c->awakeCalled_ && !c->onDestroyCalled_) {
        c->onDestroyCalled_ = true;
        c->OnDestroy();
    }
    // Handles die after OnDestroy, so references still resolve during the callback, and before the
    // erase below frees the component.
    c->KillHandles();
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
    TreeScratch::Lease lease(trees_);
    std::vector<GameObject*>& tree = lease.list();
    CollectTree(object, tree);
    // Needed for the callers that come here directly, without Destroy having marked the tree.
    for (GameObject* g : tree) g->destroyQueued_ = true;
    for (GameObject* g : tree) {
        if (!g->activeInHierarchy_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            DisableComponent(c);
            StopRoutinesOf(c);
        }
    }
    // A separate pass: the whole tree is disabled before the first OnDestroy, and handles die only
    // after the last, so an OnDestroy can still reach the rest of its tree.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Stopped once more, since a callback in between may have started a new routine.
            StopRoutinesOf(c);
            if (c->awakeCalled_ && !c->onDestroyCalled_) {
                c->onDestroyCalled_ = true;
                c->OnDestroy();
            }
        }
    // Takes the tree out of a surviving parent's children, after the callbacks so that they still
    // see the parent.
    object->transform().DetachFromParent();
    objectsDestroyed_ = true;
    for (GameObject* g : tree) {
        for (auto& c : g->components_) c->KillHandles();
        g->KillHandles();
    }
}

void Engine::DestroySceneObjects(const std::vector<GameObject*>& keep) {
    // Sorted, so a scene of many root objects is not searched once per object.
    std::vector<GameObject*> kept(keep);
    std::sort(kept.begin(), kept.end());
    // Collected first and held by Ref: an OnDestroy may grow objects_ or destroy another root on
    // the list. Roots created meanwhile are not on it and survive.
    std::vector<Ref<GameObject>> doomed;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_ && !std::binary_search(kept.begin(), kept.end(), o.get()))
            doomed.emplace_back(o.get());
    for (auto& o : doomed)
        if (o) DestroyNow(o.Get());
    std::erase_if(objects_, [](const auto& o) { return !o->IsAlive(); });
}

} // namespace engine
