/*
 * Runs small scenes through the physics world and checks what reaches game code: contact and
 * trigger events in a log on the cube, ray hits, and the work done for bodies that do not move. A
 * test loads a scene, sets poses through transforms or switches the body between kinematic and
 * dynamic, then runs frames so that steps carry the change into the simulation and events come
 * back. Scenes are loaded after the fixture has registered its own component type. The event log
 * is never cleared, so each expected list holds everything since the load.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace enginetest;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

// Teleports its object along +X every physics step, as the running cube does.
class Mover : public engine::Component {
public:
    float speed = 0;
    void FixedUpdate() override {
        // Moves the transform and leaves the velocity alone. The height is read back and written
        // unchanged, so gravity still decides it.
        transform().SetPosition(transform().position() + Vector3(speed * engine().time().deltaTime(), 0, 0));
    }
};

class Physics : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before a scene is loaded, since scenes refer to the component and its field by
        // name.
        world->types().Register<Mover>("Mover").Field("speed", &Mover::speed);
    }
    // Looked up anew at each call, so the helpers follow the scene loaded last; before a load
    // there is no cube to return.
    engine::GameObject* cube() { return world->Find("Cube"); }
    ContactLog* log() { return cube()->GetComponent<ContactLog>(); }
    engine::Rigidbody* body() { return cube()->GetComponent<engine::Rigidbody>(); }
    bool Ray(Vector3 from, Vector3 dir, float len, engine::RaycastHit* hit,
             uint32_t mask = engine::kDefaultRaycastLayers) {
        return world->physics().Raycast(from, dir, len, hit, mask);
    }
};

} // namespace

TEST_F(Physics, CubeWithGravityLandsOnABoxOnce) {
    ASSERT_TRUE(Load("landing"));
    Frames(120);
    // A single entry also shows that settling on the ground does not end the contact and begin it
    // again.
    EXPECT_EQ(log()->events, (Lines{"enter Ground"}));
    EXPECT_NEAR(cube()->transform().position().y, 0.75f, 0.05f);
    EXPECT_NEAR(cube()->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(Physics, SlidingAcrossBlocksBeginsTheNextBeforeEndingTheLastThenFalls) {
    ASSERT_TRUE(Load("track"));
    // The cube starts out kinematic in this scene. It has to be dynamic to report contacts with
    // static blocks and to fall at the end.
    body()->SetKinematic(false);
    cube()->GetComponent<Mover>()->speed = 2.0f;
    float lastY = 0;
    // At speed 2 the 120 frames, two seconds, allow 4 units of travel, so a cube that gets stuck
    // ends the loop instead of hanging the test.
    for (int i = 0; i < 120 && cube()->transform().position().x < 3.6f; ++i) {
        Frames(1);
        lastY = cube()->transform().position().y;
    }
    // Block2 is touched before Block1 is left; the gate trigger fires once while crossing it.
    const Lines expected{"enter Block1", "enter Block2", "exit Block1", "trigger Gate", "exit Block2"};
    Lines contacts;
    for (const auto& e : log()->events)
        if (e != "untrigger Gate") contacts.push_back(e);
    EXPECT_EQ(contacts, expected);
    EXPECT_LT(lastY, 0.70f) << "past the end it falls";
    Frames(30);
    EXPECT_LT(cube()->transform().position().y, lastY);
    EXPECT_LT(body()->velocity().y, -1.0f);
}

TEST_F(Physics, KinematicBodiesReportNothingAgainstStaticAndSwitchingDropsContactsSilently) {
    ASSERT_TRUE(Load("track"));
    Frames(30);
    EXPECT_TRUE(log()->events.empty()) << "kinematic against static reports nothing";

    body()->SetKinematic(false);
    Frames(5);
    EXPECT_EQ(log()->events, (Lines{"enter Block1"}));
    body()->SetKinematic(true);
    Frames(5);
    EXPECT_EQ(log()->events, (Lines{"enter Block1"})) << "no exit when switched to kinematic";
    body()->SetKinematic(false);
    Frames(5);
    // Going back to dynamic begins the contact afresh, so there are two enters with no exit
    // between them. Code that counts contacts cannot rely on enters and exits pairing up across a
    // switch.
    EXPECT_EQ(log()->events, (Lines{"enter Block1", "enter Block1"}));
}

TEST_F(Physics, KinematicBodyEntersATrigger) {
    ASSERT_TRUE(Load("track"));
    cube()->transform().SetPosition({2, 1, 0});
    Frames(10);
    // Ten frames inside the gate give one event: it marks the entry, not each step spent there.
    EXPECT_EQ(log()->events, (Lines{"trigger Gate"}));
}

TEST_F(Physics, TeleportKeepsVelocityAndMovingAStaticColliderMovesIt) {
    ASSERT_TRUE(Load("landing"));
    cube()->transform().SetPosition({0, 5, 0});
    Frames(30);
    const float vy = body()->velocity().y;
    ASSERT_LT(vy, -1.0f);
    // Setting the position must not reset the velocity: if it did, three frames of falling could
    // not bring it past the speed reached in the thirty before.
    cube()->transform().SetPosition({1, 4, 0});
    Frames(3);
    EXPECT_LT(body()->velocity().y, vy) << "still falling, a little faster";
    EXPECT_NEAR(cube()->transform().position().x, 1.0f, 1e-3f);

    engine::RaycastHit hit;
    world->Find("Ground")->transform().SetPosition({10, 0, 0});
    Frames(2);
    EXPECT_FALSE(Ray({0, 3, 0}, {0, -1, 0}, 10, &hit));
    EXPECT_TRUE(Ray({10, 3, 0}, {0, -1, 0}, 10, &hit));
    // No frame runs between this and the ray, unlike the move above. At unit scale a width of 40
    // about x = 10 reaches from -10 to 30, so the ray at x = 0 now hits.
    world->Find("Ground")->GetComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    EXPECT_TRUE(Ray({0, 3, 0}, {0, -1, 0}, 10, &hit)) << "a resized box takes effect at once";
}

TEST_F(Physics, RayCastsByLayerAndFromInside) {
    ASSERT_TRUE(Load("track"));
    // Takes the cube out of the way of the rays; the frames below carry the new pose into the
    // physics world.
    cube()->transform().SetPosition({-5, 0.75f, 0});
    Frames(2);
    engine::RaycastHit hit;
    struct Case {
        Vector3 from, dir;
        float length;
        uint32_t mask;
        const char* expect; // name of the first hit, or "" for a miss
    };
    // The top of Block1 is at 0.5. From y = 2 a ray of length 3 reaches it, while one of length 1
    // stops at y = 1. A collider that contains the start of the ray is passed over, and the ray
    // goes on to the next one.
    const Case cases[] = {
        {{0, 2, 0}, {0, -1, 0}, 3, engine::kDefaultRaycastLayers, "Block1"},
        {{0, 2, 0}, {0, -1, 0}, 1, engine::kDefaultRaycastLayers, ""},          // too short
        {{0, 2, 0}, {0, -1, 0}, 3, ~(1u << 9), ""},                             // track layer masked out
        {{2, 2.5f, 0}, {0, -1, 0}, 3, engine::kDefaultRaycastLayers, "Block2"}, // trigger on layer 2 skipped
        {{2, 2.5f, 0}, {0, -1, 0}, 3, engine::kAllLayers, "Gate"},
        {{0, 0, 0}, {0, -1, 0}, 3, engine::kDefaultRaycastLayers, ""},       // starts inside Block1
        {{0, 0, 0}, {0, 1, 0}, 5, engine::kDefaultRaycastLayers, "Wall"},    // from inside, out to the wall
        {{0, 3, 0}, {0, -1, 0}, 5, engine::kDefaultRaycastLayers, "Block1"}, // from inside the wall
    };
    for (const Case& c : cases) {
        const bool got = Ray(c.from, c.dir, c.length, &hit, c.mask);
        // The hit is shared by all cases and may hold an earlier one's object, so it is read only
        // when this ray reported a hit.
        EXPECT_EQ(got ? hit.gameObject->name() : std::string(), c.expect)
            << "ray from " << c.from.x << "," << c.from.y << " length " << c.length;
    }
    ASSERT_TRUE(Ray({0, 2, 0}, {0, -1, 0}, 3, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_EQ(hit.gameObject->layer(), 9);
}

// Bodies in the broadphase's tree of moving things; a body that stays put leaves it after two steps.
int MovingInBroadphase(engine::Engine& world) {
    // Set 0 of this broadphase holds the moving bodies, set 1 the settled ones. The cast is
    // unchecked and holds only while the physics world uses this broadphase type.
    return static_cast<btDbvtBroadphase*>(world.physics().bullet().getBroadphase())->m_sets[0].m_leaves;
}

TEST_F(Physics, CollidersThatStayPutCostTheBroadphaseNothing) {
    ASSERT_TRUE(Load("track"));
    engine::Transform& gate = world->Find("Gate")->transform();
    // The counts run on from the start of the world, so the checks below work with differences.
    const engine::PhysicsWorld::PoseCounts start = world->physics().poseCounts();
    for (int i = 0; i < 10; ++i) {
        gate.SetPosition(gate.position()); // set, but to where it is
        cube()->transform().SetPosition(cube()->transform().position());
        Frames(1);
    }
    EXPECT_EQ(MovingInBroadphase(*world), 0) << "static colliders and a resting kinematic body";
    const engine::PhysicsWorld::PoseCounts before = world->physics().poseCounts();
    EXPECT_EQ(before.staticMoved, 0);
    EXPECT_GT(before.steps, start.steps);
    // Counted per step, not per frame: ten frames at 60 a second hold eight steps of 0.02 s, so
    // two objects give 16, not 20.
    EXPECT_EQ(before.unchanged - start.unchanged, 2 * (before.steps - start.steps))
        << "the gate and the cube, handed their own pose before every step";
    gate.SetPosition(gate.position() + Vector3(0, 0.5f, 0));
    cube()->transform().SetPosition({-5, 0.75f, 0});
    // This frame does hold a step: 0.0067 s are left over from the ten frames, and 0.0167 more
    // makes 0.0233, enough for one. That is why each moved count goes up by exactly one.
    Frames(1);
    EXPECT_EQ(MovingInBroadphase(*world), 2) << "the two that moved";
    EXPECT_EQ(world->physics().poseCounts().staticMoved, 1);
    EXPECT_EQ(world->physics().poseCounts().kinematicMoved - before.kinematicMoved, 1);
}

// A kinematic body at rest sleeps between the steps that move it; what comes to it still meets it.
TEST_F(Physics, ARestingKinematicBodyMeetsAColliderThatAppearsOrMovesOntoIt) {
    ASSERT_TRUE(Load("track"));
    cube()->transform().SetPosition({-5, 0.75f, 0});
    // Two seconds without a move let the cube come to rest, so what follows meets a sleeping body
    // and not one still settling.
    Frames(120);
    engine::GameObject* ring = world->CreateGameObject("Ring");
    ring->transform().SetPosition({-5, 0.75f, 0});
    ring->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    Frames(3);
    EXPECT_EQ(log()->events, (Lines{"trigger Ring"}));
    world->Find("Gate")->transform().SetPosition({-5, 1, 0});
    Frames(3);
    EXPECT_EQ(log()->events, (Lines{"trigger Ring", "trigger Gate"}));
    // The leaving is noticed too, although the cube itself has not moved. Ring still surrounds it
    // and so reports nothing new.
    world->Find("Gate")->transform().SetPosition({2, 1, 0});
    Frames(3);
    EXPECT_EQ(log()->events, (Lines{"trigger Ring", "trigger Gate", "untrigger Gate"}));
}

// The colliders of a scene enter the physics world together once it is woken, but a ray cast
// while it wakes (the probe, woken last) already sees them, and every one is in the world.
TEST_F(Physics, ASceneWakesWithAllItsCollidersInTheWorld) {
    ASSERT_TRUE(Load("batch"));
    EXPECT_EQ(Get<RayProbe>("Probe")->hit, "Box7");
    // Forty boxes in the row at z = 0 and forty tiles at z = 5.
    EXPECT_EQ(world->physics().bodyCount(), 80);
    engine::RaycastHit hit;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Ray({static_cast<float>(i), 3, 0}, {0, -1, 0}, 10, &hit)) << i;
        // Checking names, not just hits, shows that each body stands at its own object's place.
        EXPECT_EQ(hit.gameObject->name(), "Box" + std::to_string(i));
        ASSERT_TRUE(Ray({static_cast<float>(i), 3, 5}, {0, -1, 0}, 10, &hit)) << i;
        EXPECT_EQ(hit.gameObject->name(), "Tile" + std::to_string(i));
    }
    ASSERT_TRUE(Load("track")); // the batch's bodies leave with their scene
    // The same spot held Box20 a moment ago, so a miss shows that the old bodies are gone.
    EXPECT_FALSE(Ray({20, 3, 0}, {0, -1, 0}, 10, &hit));
}
