#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/PoseInterpolation.h"

namespace engine {

namespace {
// To the bit: -0 and +0 lead to different poses.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison): bits on purpose
}

bool IsIdentity(const Matrix4& m) { return SameBits(m, Matrix4(1.0f)); }

// An identity matrix times a point gives the point to the bit when nothing in it meets a zero
// of the matrix as an infinity (0 * inf is NaN).
bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool FiniteNoZero(const Vector3& p) { return Finite(p) && p.x != 0 && p.y != 0 && p.z != 0; }
} // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    PoseInterpolation::WillMove(*this);
    const bool same = SameBits(p, localPosition_);
    localPosition_ = p;
    Changed(same);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    PoseInterpolation::WillMove(*this);
    const Quaternion n = glm::normalize(q);
    const bool same = SameBits(n, localRotation_);
    localRotation_ = n;
    Changed(same);
}

void Transform::SetLocalScale(const Vector3& s) {
    const bool same = SameBits(s, localScale_);
    localScale_ = s;
    Changed(same);
}

// A write that leaves the local pose as it was changes no world pose below; only a listener
// below still hears of it, as it would of any write.
void Transform::Changed(bool same) {
    if (same && listenersBelow_ == 0) return;
    MarkChanged();
}

void Transform::MarkFresh(unsigned char part) const {
    stale_ &= static_cast<unsigned char>(~part);
    if (parent_) parent_->freshChild_ = true;
}

const Matrix4& Transform::localToWorld() const {
    if (stale_ & kMatrix) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldIsIdentity_ = IsIdentity(world_);
        MarkFresh(kMatrix);
    }
    return world_;
}

const Matrix4& Transform::worldToLocal() const {
    if (stale_ & kInverse) {
        worldInverse_ = glm::inverse(localToWorld());
        MarkFresh(kInverse);
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (stale_ & kPosition) {
        if (!(stale_ & kMatrix)) {
            worldPosition_ = Vector3(world_[3]);
        } else {
            // The last column of the world matrix without making the matrix: the parent's matrix
            // times the local position, summed in the order of a matrix product so the result is
            // the same to the bit (that column of translate * rotate * scale is the position with
            // any -0 made +0, as adding 0 does; under an identity matrix that is all it does).
            const Matrix4& m = parent_->localToWorld();
            const Vector3 p = localPosition_ + Vector3(0.0f);
            worldPosition_ =
                parent_->worldIsIdentity_ && Finite(p) ? p : Vector3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]);
        }
        MarkFresh(kPosition);
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (stale_ & kRotation) {
        worldRotation_ = parent_->rotation() * localRotation_;
        MarkFresh(kRotation);
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return parent_->lossyScale() * localScale_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    PoseInterpolation::WillMove(*this);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkChanged();
}

void Transform::SetWorldPoseSilently(const Vector3& p, const Quaternion& q) {
    PoseInterpolation::WillMove(*this);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkChanged(false);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorld() * glm::vec4(p, 1.0f)); }

// The inverse of an identity matrix is one up to the signs of its zeros, which only a zero
// coordinate of the point could show.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    localToWorld();
    if (worldIsIdentity_ && FiniteNoZero(p)) return p;
    return Vector3(worldToLocal() * glm::vec4(p, 1.0f));
}

// A wholly stale transform has wholly stale children (working out a pose works out the parent's
// first), so a change stops there unless a listener below must hear of it. Children that were
// not worked out since the last change are not visited at all.
void Transform::MarkChanged(bool notifySelf) {
    stale_ = kAll;
    if (notifySelf && listener_) listener_->OnTransformChanged();
    if (!freshChild_ && listenersBelow_ == (listener_ ? 1 : 0)) return;
    freshChild_ = false;
    for (Transform* c : children_)
        if (c->stale_ != kAll || c->listenersBelow_ > 0) c->MarkChanged(true);
}

void Transform::MarkStaleQuietly() {
    stale_ = kAll;
    if (!freshChild_) return;
    freshChild_ = false;
    for (Transform* c : children_)
        if (c->stale_ != kAll) c->MarkStaleQuietly();
}

void Transform::SetListener(TransformListener* listener) {
    if ((listener != nullptr) != (listener_ != nullptr)) {
        const int change = listener ? 1 : -1;
        listenersBelow_ += change;
        AddListenersAbove(change);
    }
    listener_ = listener;
}

void Transform::AddListenersAbove(int count) const {
    if (count == 0) return;
    for (Transform* t = parent_; t; t = t->parent_) t->listenersBelow_ += count;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    AddListenersAbove(-listenersBelow_);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    AddListenersAbove(listenersBelow_);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * wr : wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ =
            Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    MarkChanged();
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

} // namespace engine
