#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "support/FrameRunner.h"

namespace enginetest {

// Writes every callback it receives as "label:Callback" into a shared journal.
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "?";
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::vector<engine::Ref<engine::GameObject>> targets;
    bool destroyTargetOnUpdate = false;
    bool noteFrames = true; // journal Start and Update too
    int updates = 0;
    int fixedUpdates = 0;

    void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        if (noteFrames) Note("Start");
    }
    void Update() override {
        ++updates;
        if (noteFrames) Note("Update");
        if (destroyTargetOnUpdate && target) engine().Destroy(target.Get());
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Mark() { Note("Mark"); }
    void MarkWith(int n) { Note("Mark" + std::to_string(n)); }
};

// Counts collision and trigger callbacks, in order, with the other object's name.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    void OnCollisionEnter(engine::Collision& c) override;
    void OnCollisionExit(engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// Casts a ray straight down when woken and keeps the name of what it hit ("" for nothing).
class RayProbe : public engine::Component {
public:
    engine::Vector3 from{0, 0, 0};
    std::string hit = "?";
    void Awake() override;
};

void RegisterTestTypes(engine::TypeRegistry& types);

// A fresh engine on the fixture asset folder, with the test components registered.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Journal().clear();
        engine::EngineConfig config;
        config.assetRoot = std::string(TRELLUNE_FIXTURE_DIR) + "/engine";
        config.randomSeed = 7;
        world = std::make_unique<engine::Engine>(config);
        RegisterTestTypes(world->types());
    }
    void TearDown() override { world.reset(); }

    bool Load(const std::string& scene) { return world->sceneManager().LoadSceneNow(scene); }
    void Frames(int n, double dt = 1.0 / 60) { testsupport::RunFrames(*world, n, dt); }
    void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }
    std::vector<std::string>& journal() { return Recorder::Journal(); }
    // Journal lines of one label, without the label.
    std::vector<std::string> Of(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& line : Recorder::Journal())
            if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
        return out;
    }
    template <class T>
    T* Get(const std::string& objectPath) {
        engine::GameObject* g = world->Find(objectPath);
        return g ? g->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::Engine> world;
};

} // namespace enginetest
