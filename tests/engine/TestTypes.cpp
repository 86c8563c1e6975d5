/*
 * Gives the engine tests their contact and ray components and registers the test types by name.
 * EngineTest registers them on each new engine during SetUp, before a test can load a scene.
 */
#include "engine/EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace enginetest {

// The four prefixes differ, so a test can compare kind, order and partner in one list: touching
// and leaving "Box" gives "enter Box", "exit Box".
void ContactLog::OnCollisionEnter(engine::Collision& c) { events.push_back("enter " + c.gameObject->name()); }
void ContactLog::OnCollisionExit(engine::Collision& c) { events.push_back("exit " + c.gameObject->name()); }
void ContactLog::OnTriggerEnter(engine::Collider& other) { events.push_back("trigger " + other.gameObject().name()); }
void ContactLog::OnTriggerExit(engine::Collider& other) { events.push_back("untrigger " + other.gameObject().name()); }

// The ray is cast once, on waking, so from must be set before that. hit starts as "?", which tells
// a probe that never woke from one that found nothing.
void RayProbe::Awake() {
    engine::RaycastHit h;
    hit = engine().physics().Raycast(from, {0, -1, 0}, 10, &h) ? h.gameObject->name() : "";
}

void RegisterTestTypes(engine::TypeRegistry& types) {
    // Names and members are paired by hand here; a renamed member needs its string kept in step
    // with whatever uses it.
    types.Register<Recorder>("Recorder")
        .Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Field("targets", &Recorder::targets)
        .Field("destroyTargetOnUpdate", &Recorder::destroyTargetOnUpdate)
        .Field("noteFrames", &Recorder::noteFrames)
        .Method("Mark", &Recorder::Mark)
        .Method("MarkWith", &Recorder::MarkWith);
    types.Register<ContactLog>("ContactLog");
    types.Register<RayProbe>("RayProbe").Field("from", &RayProbe::from);
}

} // namespace enginetest
