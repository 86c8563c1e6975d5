/*
 * Builds the benchmark track straight on Bullet: a row of static boxes and one cube of mass 1 that
 * cannot rotate. Frame adds the frame's time to an accumulator and takes as many fixed steps as
 * fit. A step teleports the cube forward, lets Bullet solve gravity and contacts, reads the pose
 * back and visits the contacts. Bullet holds plain pointers to the shapes and bodies, so Parts
 * owns them and the destructor takes the bodies out of the world first.
 */
#include "bench/BulletTrack.h"

#include <btBulletDynamicsCommon.h>
#include <vector>

#include "bench/TrackLayout.h"

namespace bench {

// The order of the members matters: the world is built from the four above it. Destruction runs
// backwards, so the bodies and shapes die before the world does.
struct BulletTrack::Parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    std::unique_ptr<btBoxShape> cubeShape;
    std::unique_ptr<btRigidBody> cube;
    double accumulator = 0;
    int steps = 0;
    btTransform cubePose;  // read back after each step, as an engine copies it to its transform
    float contactSink = 0; // keeps the manifold walk from being optimised away
};

BulletTrack::BulletTrack() : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.world.setGravity(btVector3(0, -9.81f, 0));
    // Leaves inactive objects out when Bullet refreshes bounding boxes in a step; the track never
    // moves, so its bounds stay right.
    p.world.setForceUpdateAllAabbs(false);
    for (int i = 0; i < kTrackBoxes; ++i) {
        // btBoxShape takes half extents, so this box is 2 x 1 x 1.
        auto shape = std::make_unique<btBoxShape>(btVector3(kBoxLength * 0.5f, 0.5f, 0.5f));
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionShape(shape.get());
        box->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kBoxLength * static_cast<float>(i), 0, 0)));
        box->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        box->setFriction(0);
        // The XOR clears the static bit from the mask, so boxes never pair with each other
        // although neighbours touch: box 0 ends at x = 1, where box 1 begins.
        p.world.addCollisionObject(box.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // A sleeping object counts as inactive, which is what lets the bounds update above skip
        // it.
        box->setActivationState(ISLAND_SLEEPING);
        p.shapes.push_back(std::move(shape));
        p.boxes.push_back(std::move(box));
    }
    const float h = kCubeSize * 0.5f;
    p.cubeShape = std::make_unique<btBoxShape>(btVector3(h, h, h));
    btVector3 inertia(0, 0, 0);
    p.cubeShape->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, p.cubeShape.get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(0, kCubeStartY, 0));
    info.m_friction = 0;
    info.m_restitution = 0;
    p.cube = std::make_unique<btRigidBody>(info);
    // The cube moves by teleport and has almost no velocity, so Bullet would otherwise put it to
    // sleep.
    p.cube->setActivationState(DISABLE_DEACTIVATION);
    p.cube->setAngularFactor(0.0f);
    p.world.addRigidBody(p.cube.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.cubePose = p.cube->getWorldTransform();
}

BulletTrack::~BulletTrack() {
    Parts& p = *parts_;
    p.world.removeRigidBody(p.cube.get());
    for (auto& box : p.boxes) p.world.removeCollisionObject(box.get());
}

void BulletTrack::Frame() {
    Parts& p = *parts_;
    // A frame brings 0.0167 s and a step takes 0.02 s: the first frame takes no step, the next
    // five take one each, so six frames make five steps.
    p.accumulator += kFrameDelta;
    // Same rounding tolerance as the engine clock, so both take the same steps.
    while (p.accumulator + 1e-9 >= kFixedStep) {
        p.accumulator -= kFixedStep;
        btTransform pose = p.cubePose;
        // One step moves the cube 8 * 0.02 = 0.16 along X.
        pose.getOrigin().setX(AdvanceRunner(pose.getOrigin().x(), kFixedStep));
        p.cube->setWorldTransform(pose); // a teleport: the velocity is kept
        // Moved as well, or the interpolation pose would still hold the place before the teleport.
        p.cube->setInterpolationWorldTransform(pose);
        // With 0 as the substep limit Bullet takes exactly one step of the given length; the loop
        // here already does the accumulating.
        p.world.stepSimulation(kFixedStep, 0, kFixedStep);
        p.cubePose = p.cube->getWorldTransform();
        btDispatcher* dispatcher = p.world.getDispatcher();
        const int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            // A manifold can exist for a pair whose bounds overlap while the shapes do not touch,
            // so empty ones are passed over.
            if (m->getNumContacts() == 0) continue;
            const btManifoldPoint& c = m->getContactPoint(0);
            p.contactSink += c.getPositionWorldOnB().y() + static_cast<float>(m->getBody0() < m->getBody1());
        }
        ++p.steps;
    }
}

int BulletTrack::fixedSteps() const { return parts_->steps; }
float BulletTrack::cubeY() const { return parts_->cubePose.getOrigin().y(); }

} // namespace bench
