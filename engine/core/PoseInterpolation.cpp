#include "engine/core/PoseInterpolation.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison): bits on purpose
}
} // namespace

void PoseInterpolation::BeginStep() {
    ++step_;
    moving_.clear();
    recording_ = this;
}

void PoseInterpolation::EndStep(double stepEnd, double stepLength) {
    recording_ = nullptr;
    for (Entry& e : moving_) {
        e.toPosition = e.transform->localPosition_;
        e.toRotation = e.transform->localRotation_;
    }
    last_.swap(moving_);
    stepEnd_ = stepEnd;
    stepLength_ = stepLength;
}

void PoseInterpolation::WillMove(Transform& t) {
    PoseInterpolation* self = recording_;
    if (!self || t.poseStep_ == self->step_) return;
    Entry e;
    e.continuous = t.poseStep_ == self->step_ - 1 && t.poseJumped_ == 0;
    t.poseStep_ = self->step_;
    t.poseJumped_ = 0;
    e.object = &t.gameObject();
    e.transform = &t;
    e.fromPosition = t.localPosition_;
    e.fromRotation = t.localRotation_;
    self->moving_.push_back(e);
}

PoseInterpolation::Entry* PoseInterpolation::Find(Transform& t) {
    for (Entry& e : moving_)
        if (e.transform == &t) return &e;
    return nullptr;
}

void PoseInterpolation::Drive(Transform& t, const MotionSource* source, const Vector3& ownMove) {
    if (Entry* e = Find(t)) {
        e->source = source;
        e->ownMove = ownMove;
    }
}

void PoseInterpolation::Jump(Transform& t) {
    if (!recording_) return;
    WillMove(t);
    if (Entry* e = Find(t)) e->continuous = false;
    // Not carried on in the next step either: that step's move starts from a placed pose.
    t.poseJumped_ = 1;
}

void PoseInterpolation::ApplyDrawn(double frameTime) {
    saved_.clear();
    if (stepLength_ <= 0) return;
    // The frame clock and the sum of steps drift apart by rounding: within a microsecond of a
    // step the frame is at the step, and draws its pose to the bit.
    const double ahead = std::clamp(frameTime - stepEnd_, 0.0, stepLength_);
    if (ahead < 1e-6) return;
    const float share = static_cast<float>(ahead / stepLength_);
    for (const Entry& e : last_) {
        if (!e.continuous || !e.object) continue;
        Transform& t = *e.transform;
        // Moved since the step (a revive, a frame's own animation): drawn where it is.
        if (!SameBits(t.localPosition_, e.toPosition) || !SameBits(t.localRotation_, e.toRotation)) continue;
        const bool ownMotion = e.source && !t.parent();
        Vector3 position =
            e.toPosition + (e.toPosition - e.fromPosition - (ownMotion ? e.ownMove : Vector3(0))) * share;
        if (ownMotion) position += e.source->MotionBetween(stepEnd_, stepEnd_ + ahead);
        Quaternion rotation = e.toRotation;
        const Quaternion turn = e.toRotation * glm::inverse(e.fromRotation);
        if (!SameBits(e.toRotation, e.fromRotation))
            rotation = glm::normalize(glm::slerp(Quaternion{1, 0, 0, 0}, turn, share) * e.toRotation);
        saved_.push_back({&t, t.localPosition_, t.localRotation_});
        t.localPosition_ = position;
        t.localRotation_ = rotation;
        t.MarkStaleQuietly();
    }
}

void PoseInterpolation::RestorePhysics() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        it->transform->localPosition_ = it->position;
        it->transform->localRotation_ = it->rotation;
        it->transform->MarkStaleQuietly();
    }
    saved_.clear();
}

} // namespace engine
