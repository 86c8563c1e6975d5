#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace game {

// The steps of a motion that goes round the same loop. A step is PositionSlerp from where the
// object stands towards its goal; a leg is a run of steps towards one goal, each from where the
// last one ended. A looping object soon starts its legs from exactly the positions it started
// them from before, and from there travels exactly the same steps: a leg whose start is seen a
// second time is kept as it is travelled, and from then on it is read back instead of worked out.
// A kept step is read only while the object stands exactly where that step began, so what is
// read back is what would be worked out, to the bit.
class SlerpPath {
public:
    // Room set aside now, so that keeping steps never allocates in a frame.
    void Reserve(size_t steps, size_t legs);
    engine::Vector3 Step(const engine::Vector3& from, const engine::Vector3& to, float t);

    int64_t stepsReadBack() const { return readBack_; }

private:
    struct Leg {
        engine::Vector3 start, to;
        float t;
        int32_t first; // index of its first kept step; -1 while not kept
        int32_t count; // steps kept
    };
    void BeginLeg(const engine::Vector3& from, const engine::Vector3& to, float t);

    std::vector<Leg> legs_;
    std::vector<engine::Vector3> steps_;
    // The leg under way: its goal, factor and where its last step ended; its entry in legs_ (-1
    // when it is not noted), the steps taken in it, and whether they are read or being kept.
    engine::Vector3 to_{0, 0, 0};
    float t_ = 0;
    engine::Vector3 last_{0, 0, 0};
    bool underWay_ = false;
    int current_ = -1;
    int32_t at_ = 0;
    bool reading_ = false;
    bool keeping_ = false;
    int64_t readBack_ = 0;
};

} // namespace game
