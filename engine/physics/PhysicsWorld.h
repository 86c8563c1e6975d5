#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTransform;

namespace engine {

class Engine;
class GameObject;
class Collider;
class Rigidbody;
struct PhysicsBody;
struct PhysicsNode;
struct BulletParts;

// The Bullet world behind colliders and rigid bodies. Transform changes are pushed to Bullet
// before each step, simulated poses pulled back after it, and contact and trigger callbacks come
// from comparing each step's touching pairs with the last step's.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    // The first hit along the ray within maxDistance on the given layers. A ray that starts
    // inside a collider does not hit that collider.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = kDefaultRaycastLayers) const;
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // Static and kinematic bodies handed a pose since the world was made: those re-posed in the
    // broadphase, and those skipped because the pose was the one they had (for benchmarks).
    struct PoseCounts {
        std::int64_t steps = 0, staticMoved = 0, kinematicMoved = 0, unchanged = 0;
    };
    const PoseCounts& poseCounts() const { return poseCounts_; }

    // Used by Collider and Rigidbody: rebuild the bodies of an object after an enable, disable
    // or a switch of kind; or update shape sizes in place.
    void Rebuild(GameObject& object);
    void UpdateShapes(GameObject& object);
    void RemoveObject(GameObject& object);
    Vector3 VelocityOf(const Rigidbody& rb) const;
    void SetVelocityOf(const Rigidbody& rb, const Vector3& v);

    // The Bullet world, with every body built so far in it.
    btDiscreteDynamicsWorld& bullet();

    // While a batch is open (a scene or a template being woken), new bodies wait and enter the
    // Bullet world together when the outermost batch closes, in a scattered order: Bullet's
    // bounding-volume tree degrades into a list when boxes laid end to end arrive in order, which
    // made building a scene grow with the square of its colliders. Anything that needs the world
    // (a step, a ray cast, a resize) lets the waiting bodies in first.
    void BeginBatch() { ++batch_; }
    void EndBatch();

private:
    friend struct PhysicsNode;

    void Queue(PhysicsNode* node);
    void PushTransforms();
    void WakeKinematics();
    void RestKinematics();
    // The batched bodies, into the Bullet world.
    void Admit() const;
    void Enter(PhysicsBody& body, int group, int mask, bool zeroGravity);
    void EnterWorld(PhysicsBody& body, int group, int mask, bool zeroGravity) const;
    void PullTransforms();
    void DestroyBodies(PhysicsNode& node);
    PhysicsNode* NodeOf(const GameObject& object) const;
    PhysicsNode& AddNode(GameObject& object);
    void ForgetNode(GameObject& object, PhysicsNode* node);
    PhysicsBody& AddBody(PhysicsNode& node, std::unique_ptr<PhysicsBody> body);
    void AddRigidBody(PhysicsNode& node, Rigidbody& rb, const std::vector<Collider*>& colliders, const Vector3& scale,
                      const btTransform& pose);
    void AddStaticBody(PhysicsNode& node, Collider& c, const Vector3& scale, const btTransform& pose);

    Engine& engine_;
    std::unique_ptr<BulletParts> bt_;
    std::unordered_map<const GameObject*, std::unique_ptr<PhysicsNode>> nodes_;
    std::unordered_map<uint32_t, PhysicsBody*> bodies_;
    std::vector<PhysicsNode*> dirty_;
    std::vector<PhysicsBody*> dynamic_;
    // Kinematic bodies sleep after each step, so a still one costs the collision passes nothing
    // (Bullet counts them as static and never sends them to sleep itself). A moved one wakes for
    // the next step; all wake when a collider appears, grows or moves, as it may now touch one.
    std::vector<PhysicsBody*> kinematic_;
    bool wakeKinematics_ = false;
    PoseCounts poseCounts_;
    struct Waiting {
        PhysicsBody* body; // null once destroyed before it entered
        int group, mask;
        bool zeroGravity;
    };
    int batch_ = 0;
    mutable std::vector<Waiting> waiting_;
    ContactTracker contacts_{bodies_};
    uint32_t nextId_ = 1;
};

} // namespace engine
