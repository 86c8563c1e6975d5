#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Self-creating singleton over a component type T. Each T has its own instance, lock and quitting
// flag. Once any T has been destroyed no instance is handed out again for the rest of the run, so
// a late reader during shut-down cannot resurrect a half-torn-down manager.
template <class T>
class Singleton : public engine::Component {
public:
    // The one T: found among the active objects, or created on a new persistent object.
    // Null (with a warning) once an instance has been destroyed.
    static T* Instance();

    void OnDestroy() override { applicationIsQuitting = true; }

    // Back to first use; registered with engine::StaticResets by the type lists.
    static void ResetStatics() {
        instance.Reset();
        applicationIsQuitting = false;
    }

protected:
    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

private:
    static std::string TypeName(engine::Engine& world) {
        const engine::TypeInfo* info = world.types().Find(typeid(T));
        return info ? info->name : engine::DemangledName(typeid(T));
    }
};

template <class T>
T* Singleton<T>::Instance() {
    engine::Engine* world = engine::Engine::Current();
    if (applicationIsQuitting || !world) {
        engine::Log::Warning("[Singleton] Instance '" + (world ? TypeName(*world) : engine::DemangledName(typeid(T))) +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!instance) {
        instance = world->FindObjectOfType<T>();
        if (world->FindObjectsOfType<T>().size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return instance.Get();
        }
        if (!instance) {
            const std::string type = TypeName(*world);
            engine::GameObject* holder = world->CreateGameObject("(singleton) " + type);
            instance = holder->AddComponent<T>();
            world->DontDestroyOnLoad(holder);
            engine::Log::Info("[Singleton] An instance of " + type + " is needed in the scene, so '" + holder->name() +
                              "' was created to persist across scene loads.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " + instance->gameObject().name());
        }
    }
    return instance.Get();
}

} // namespace game
