#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/DelayedCallQueue.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/MathTypes.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StartQueue.h"
#include "engine/core/Time.h"
#include "engine/core/TreeScratch.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/scene/LoadLimits.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class PhysicsWorld;
class SceneManager;
class Resources;
class Application;
class AudioDevice;
class UiSystem;
class InstancePool;
class DrawLists;

struct EngineConfig {
    std::string assetRoot = "assets"; // holds Scenes/ and Resources/
    uint64_t randomSeed = 1;
    LoadLimits loadLimits; // what one scene or template load may hold
};

// The world and its frame loop: every scene object, the clock, input, physics, scenes,
// delayed calls and timed routines. One engine is live at a time; Current() names it for
// class-wide game code.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    TypeRegistry& types() { return types_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    PhysicsWorld& physics() { return *physics_; }
    SceneManager& sceneManager() { return *scenes_; }
    Resources& resources() { return *resources_; }
    Application& application() { return *application_; }
    UiSystem& ui() { return *ui_; }
    // Template instances kept for reuse (effects made again and again).
    InstancePool& pool() { return *pool_; }
    // The enabled renderers, lights, cameras and canvases, in scene order.
    DrawLists& drawLists() { return *drawLists_; }
    QualitySettings& quality() { return quality_; }
    // What the render draws of the last physics step at the frame's time.
    PoseInterpolation& poses() { return poses_; }
    // The sound device; a silent, deterministic one unless the app sets a real one.
    AudioDevice& audio() { return audioOverride_ ? *audioOverride_ : *nullAudio_; }
    void SetAudioDevice(AudioDevice* device) { audioOverride_ = device; }
    // The source that plays on the device's music channel now.
    Component* musicOwner() const { return musicOwner_.Get(); }
    void SetMusicOwner(Component* owner) { musicOwner_ = owner; }
    const EngineConfig& config() const { return config_; }

    // --- objects
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Destruction happens at the end of the frame (OnDisable, then OnDestroy).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // See Component::SetUpdateIdle.
    void SetUpdateIdle(Component* component, bool idle) { update_.SetIdle(component, idle); }
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Instantiate(const TemplatePtr& source, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // A deep copy of a live object; references inside its tree point into the copy.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // An active object by name, or by path "Root/Child".
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- the frame loop
    void Frame(double unscaledDelta);
    void RunFrames(int frames, double unscaledDelta);
    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);

    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // --- used by components and the loader
    void ScheduleInvoke(Component* target, std::string_view method, double delay, double repeat);
    void CancelInvoke(const Component* target, std::string_view method);
    bool IsInvoking(const Component* target, std::string_view method) const;
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    int runningRoutineCount() const;

    // Wakes objects built from a file once their references are resolved.
    void WakeTree(GameObject* root);
    // Destroys every non-persistent root object but those kept, now (scene change), with callbacks.
    void DestroySceneObjects(const std::vector<GameObject*>& keep = {});

private:
    friend class GameObject;
    friend class Component;

    void ActivateComponents(GameObject* object);
    void DeactivateComponents(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void ComponentAdded(Component* c);
    void FlushLists();
    void RunFixedSteps(int steps);
    void RunTimedDestroys();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CollectTree(GameObject* object, std::vector<GameObject*>& out);
    void MarkTreeDestroyQueued(GameObject* object);

    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };

    EngineConfig config_;
    TypeRegistry types_;
    Time time_;
    Input input_;
    Random random_;
    MainThreadQueue mainThread_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    BehaviourList update_{0, true};
    BehaviourList fixedUpdate_{1};
    BehaviourList lateUpdate_{2};
    BehaviourList inputUpdate_{3};
    StartQueue starts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // What the end of the frame is destroying now; kept to reuse their room.
    std::vector<GameObject*> destroying_;
    std::vector<Component*> destroyingComponents_;
    TreeScratch trees_;
    std::vector<TimedDestroy> timedDestroys_;
    DelayedCallQueue delayedCalls_;
    RoutineScheduler routines_{time_};
    bool inFrame_ = false;
    bool objectsDestroyed_ = false; // objects_ holds dead entries to sweep
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<AudioDevice> nullAudio_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<InstancePool> pool_;
    std::unique_ptr<DrawLists> drawLists_;
    uint64_t nextOrder_ = 1; // of objects and components, as they are made
    QualitySettings quality_;
    PoseInterpolation poses_;
    AudioDevice* audioOverride_ = nullptr;
    Ref<Component> musicOwner_;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->isDestroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyQueuedComponent()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->isDestroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyQueuedComponent()) out.push_back(t);
    }
    return out;
}

} // namespace engine
