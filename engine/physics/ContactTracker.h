#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class btDispatcher;

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsBody;

// Contact and trigger callbacks from comparing each step's touching pairs with the last step's:
// a pair that is new begins, a pair that is gone ends.
class ContactTracker {
public:
    explicit ContactTracker(const std::unordered_map<uint32_t, PhysicsBody*>& bodies);

    // Reads this step's touching pairs from Bullet, finds what began and ended, and calls the
    // components of both sides.
    void Update(btDispatcher& dispatcher);
    // Forgets the body's pairs: nothing ends for them, and a later touch begins afresh.
    void Forget(uint32_t bodyId);

private:
    struct PairKey {
        uint32_t a, b;
        bool trigger;
        Vector3 point, normal; // a contact point on the pair, for begin callbacks
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        Ref<Collider> a, b;
        Ref<Rigidbody> ra, rb;
        Vector3 point, normal, relVel;
        bool trigger, begin;
    };

    void Collect(btDispatcher& dispatcher);
    void Compare();
    void AddEvent(const PairKey& key, bool begin);
    void Dispatch();

    const std::unordered_map<uint32_t, PhysicsBody*>& bodies_;
    std::vector<PairKey> current_, previous_;
    std::vector<Event> events_;
};

} // namespace engine
