/*
 * Builds the track from engine game objects, so that the cost of an engine frame can be set
 * against raw Bullet. Frame passes the fixed frame delta to the engine, which calls the
 * components; the runner among them pushes the cube forward and counts its steps, and the
 * accessors read the results from it.
 */
#include "bench/EngineTrack.h"

#include "bench/TrackLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace bench {
namespace {

using engine::Vector3;

// Moves like the game's cube: a teleport along +X each physics step, gravity doing the rest.
class TrackRunner : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override {
        engine::Transform& t = transform();
        Vector3 p = t.position();
        // Past x = 3994 the cube goes back by 3988, which is 1994 whole boxes, so it keeps its
        // place relative to a box: 3994.1 becomes 6.1.
        p.x = AdvanceRunner(p.x, engine().time().deltaTime());
        // Y and Z go back as they were read, so the height that physics gave the cube is kept.
        t.SetPosition(p);
        ++steps;
    }
};

// Stands in for game components with cheap per-frame and per-step work.
class Ticker : public engine::Component {
public:
    float sum = 0;
    void Update() override { sum += engine().time().deltaTime(); }
    void FixedUpdate() override { sum += 1.0f; }
};

} // namespace

// Keeps TrackRunner, which is local to this file, out of the header. The pointer is borrowed and
// never deleted here.
struct EngineTrack::Parts {
    TrackRunner* runner = nullptr;
};

EngineTrack::EngineTrack() : engine_(std::make_unique<engine::Engine>()), parts_(std::make_unique<Parts>()) {
    engine::Engine& e = *engine_;
    for (int i = 0; i < kTrackBoxes; ++i) {
        engine::GameObject* box = e.CreateGameObject("Track");
        box->SetLayer(kTrackLayer);
        box->transform().SetPosition(Vector3(kBoxLength * static_cast<float>(i), 0, 0));
        box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(kBoxLength, 1, 1));
    }
    engine::GameObject* cube = e.CreateGameObject("Cube");
    cube->transform().SetPosition(Vector3(0, kCubeStartY, 0));
    cube->AddComponent<engine::BoxCollider>()->SetSize(Vector3(kCubeSize));
    // Matches the zero angular factor of the raw Bullet cube.
    cube->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
    parts_->runner = cube->AddComponent<TrackRunner>();
    for (int i = 0; i < kTickers; ++i) e.CreateGameObject("Ticker")->AddComponent<Ticker>();
}

// Defined here because unique_ptr needs the complete Engine and Parts to delete them, and the
// header only declares both.
EngineTrack::~EngineTrack() = default;

void EngineTrack::Frame() { engine_->Frame(kFrameDelta); }
int EngineTrack::fixedSteps() const { return parts_->runner->steps; }
float EngineTrack::cubeY() const { return parts_->runner->transform().position().y; }

} // namespace bench
