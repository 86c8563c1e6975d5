#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

namespace engine {

struct SceneManager::Pending {
    std::string name;
    std::string file;
    std::shared_ptr<AsyncOperation> op; // null for a plain LoadScene
    std::thread worker;
    std::mutex mutex;
    std::shared_ptr<const JsonDocument> doc;
    std::string error;
    bool parsed = false;
    std::uint64_t askedInFrame = 0;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    for (auto& p : pending_)
        if (p->worker.joinable()) p->worker.join();
}

void SceneManager::Fail(const std::string& message) {
    lastError_ = message;
    Log::Error(message);
}

void SceneManager::LoadScene(const std::string& name) {
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->file = engine_.resources().ScenePath(name);
    pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->file = engine_.resources().ScenePath(name);
    p->op = std::make_shared<AsyncOperation>();
    p->askedInFrame = engine_.time().frameCount();
    Pending* raw = p.get();
    raw->worker = std::thread([raw, &resources = engine_.resources()] {
        std::string error;
        std::shared_ptr<const JsonDocument> doc;
        if (raw->file.empty()) {
            error = "scene name refused: " + raw->name;
        } else if (auto text = Resources::ReadText(raw->file, error, resources.limits())) {
            raw->op->SetProgress(AsyncOperation::kRead);
            // The templates the scene instances (a level's environment) are read beside it.
            std::thread templates([&resources, paths = Resources::InstancedTemplates(*text)] {
                for (const std::string& path : paths) resources.Prefetch(path);
            });
            doc = Resources::ParseJson(std::move(*text), raw->file, error, resources.limits());
            raw->op->SetProgress(AsyncOperation::kParsed);
            templates.join();
        }
        std::lock_guard lock(raw->mutex);
        raw->doc = std::move(doc);
        raw->error = std::move(error);
        raw->parsed = true;
        raw->op->SetProgress(AsyncOperation::kReady);
    });
    auto op = p->op;
    pending_.push_back(std::move(p));
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    const std::string file = engine_.resources().ScenePath(name);
    if (file.empty()) {
        Fail("Scene " + name + " not loaded: scene name refused");
        return false;
    }
    std::string error;
    auto doc = Resources::ReadJson(file, error, engine_.resources().limits());
    if (!doc) {
        Fail("Scene " + name + " not loaded: " + error);
        return false;
    }
    return Replace(name, file, doc->root());
}

bool SceneManager::Replace(const std::string& name, const std::string& file, const JsonValue& doc) {
    // Build the new scene before the old one goes, so a bad file leaves the old scene standing;
    // new objects stay asleep until the old ones have been destroyed.
    std::vector<GameObject*> roots;
    try {
        roots = SceneBuilder::BuildDocument(engine_, doc, file);
    } catch (const SceneError& e) {
        Fail(std::string("Scene ") + name + " not loaded: " + e.what());
        return false;
    }
    std::vector<Ref<GameObject>> fresh(roots.begin(), roots.end());
    engine_.DestroySceneObjects(roots);
    active_ = name;
    lastError_.clear();
    // The colliders of the whole scene enter the physics world together.
    engine_.physics().BeginBatch();
    for (auto& r : fresh)
        if (r) engine_.WakeTree(r.Get());
    engine_.physics().EndBatch();
    for (auto& l : listeners_) l(name);
    return true;
}

bool SceneManager::IsParsing() const {
    for (const auto& p : pending_) {
        if (!p->op) continue;
        std::lock_guard lock(p->mutex);
        if (!p->parsed) return true;
    }
    return false;
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(std::move(listener));
}

void SceneManager::ApplyPendingLoads() {
    while (!pending_.empty()) {
        Pending& p = *pending_.front();
        if (p.op) {
            // The scene comes in at the end of a later frame than the one that asked for it,
            // however quickly it parsed: what the asking frame set up (a loading screen) is seen.
            if (p.askedInFrame == engine_.time().frameCount()) return;
            {
                std::lock_guard lock(p.mutex);
                if (!p.parsed) return; // still parsing; try again after the next frame
            }
            p.worker.join();
            bool ok = false;
            if (p.doc)
                ok = Replace(p.name, p.file, p.doc->root());
            else
                Fail("Scene " + p.name + " not loaded: " + p.error);
            p.op->Finish(ok);
        } else {
            LoadSceneNow(p.name);
        }
        pending_.erase(pending_.begin());
    }
}

} // namespace engine
