/*
 * Hands out the steps of a looping motion, from a store where it can and from PositionSlerp
 * otherwise. Step compares its arguments with the leg under way; on a mismatch BeginLeg looks the
 * leg up and settles whether it is read, kept or just noted. The capacity set aside by Reserve is
 * also the limit at which noting and keeping stop.
 */
#include "game/play/motion/SlerpPath.h"

#include <cstring>

#include "game/play/motion/PositionSlerp.h"

namespace game {

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    // With == a 0.0 would match a -0.0, and a NaN would not match itself.
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison): bits on purpose
}
} // namespace

void SlerpPath::Reserve(size_t steps, size_t legs) {
    steps_.reserve(steps);
    legs_.reserve(legs);
}

engine::Vector3 SlerpPath::Step(const engine::Vector3& from, const engine::Vector3& to, float t) {
    if (!underWay_ || !SameBits(from, last_) || !SameBits(to, to_) || !SameBits(t, t_)) BeginLeg(from, to, t);
    engine::Vector3 next;
    if (reading_ && at_ < legs_[static_cast<size_t>(current_)].count) {
        // A leg with first 40 and count 12 reads steps_[40] to steps_[51]; its 13th step is worked
        // out.
        next = steps_[static_cast<size_t>(legs_[static_cast<size_t>(current_)].first + at_)];
        ++readBack_;
    } else {
        // Past the kept steps (the room ran out while keeping): worked out from here on.
        reading_ = false;
        next = PositionSlerp(from, to, t);
        if (keeping_ && steps_.size() < steps_.capacity()) {
            // One leg at a time appends, so its steps lie side by side and first plus count
            // describe them.
            steps_.push_back(next);
            ++legs_[static_cast<size_t>(current_)].count;
        } else {
            keeping_ = false;
        }
    }
    ++at_;
    last_ = next;
    return next;
}

void SlerpPath::BeginLeg(const engine::Vector3& from, const engine::Vector3& to, float t) {
    underWay_ = true;
    to_ = to;
    t_ = t;
    current_ = -1;
    at_ = 0;
    reading_ = keeping_ = false;
    for (size_t i = 0; i < legs_.size(); ++i) {
        Leg& leg = legs_[i];
        if (!SameBits(leg.start, from) || !SameBits(leg.to, to) || !SameBits(leg.t, t)) continue;
        current_ = static_cast<int>(i);
        if (leg.first >= 0) {
            reading_ = true;
        } else if (steps_.size() < steps_.capacity()) {
            leg.first = static_cast<int32_t>(steps_.size());
            keeping_ = true;
        }
        return;
    }
    // Seen for the first time: noted, while there is room, in case it comes round again.
    if (legs_.size() < legs_.capacity()) {
        legs_.push_back({from, to, t, -1, 0});
        current_ = static_cast<int>(legs_.size() - 1);
    }
}

} // namespace game
