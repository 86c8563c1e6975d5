#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Knows where it moves its transform after the last physics step (the player's cube, which knows
// its turns still to come).
class MotionSource {
public:
    virtual ~MotionSource() = default;
    // The world-space move the source makes from game time `from` to `to`.
    virtual Vector3 MotionBetween(double from, double to) const = 0;
};

// The poses drawn at the frame's time. The physics steps trail the frame's clock by less than a
// step (a press is always ahead of them, so it lands where it happened); what moved in the last
// step is drawn carried on at that step's own motion to the frame's time, so the picture is where
// the music is. At a step's time the drawn pose is the step's pose. Only the render sees drawn
// poses: they are put in place around it and the physics poses put back after, without telling
// the physics world. A transform moved in one step only (placed, not moving) is drawn as it is.
class PoseInterpolation {
public:
    // The engine's physics steps: the moves in between are recorded.
    void BeginStep();
    void EndStep(double stepEnd, double stepLength);
    // Inside a step: `source` moves `t` and made `ownMove` (world) of this step's move; the rest
    // (gravity, contacts) is carried on as it went, the source's part as the source says.
    void Drive(Transform& t, const MotionSource* source, const Vector3& ownMove);
    // Inside a step: `t` was put somewhere, not moved (a turn's new facing): drawn as it is.
    void Jump(Transform& t);

    // Around the render: drawn poses at the frame's time in, the physics poses back.
    void ApplyDrawn(double frameTime);
    void RestorePhysics();

    // Transform's setters, before they change the pose.
    static void WillMove(Transform& t);

private:
    struct Entry {
        Ref<GameObject> object;
        Transform* transform = nullptr;
        Vector3 fromPosition{0, 0, 0}; // local pose before the step's first move
        Quaternion fromRotation{1, 0, 0, 0};
        Vector3 toPosition{0, 0, 0}; // local pose at the step's end
        Quaternion toRotation{1, 0, 0, 0};
        bool continuous = false; // it moved in the step before too
        const MotionSource* source = nullptr;
        Vector3 ownMove{0, 0, 0};
    };
    struct Saved {
        Transform* transform;
        Vector3 position;
        Quaternion rotation;
    };
    Entry* Find(Transform& t);

    static inline PoseInterpolation* recording_ = nullptr;
    std::vector<Entry> moving_; // the step being run
    std::vector<Entry> last_;   // the last step run: what is drawn
    std::vector<Saved> saved_;
    std::uint32_t step_ = 1; // a new transform's 0 never reads as "moved in the step before"
    double stepEnd_ = 0;
    double stepLength_ = 0;
};

} // namespace engine
