#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;

// Receives a call when the world pose of a transform changed (set by the physics layer).
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void OnTransformChanged() = 0;
};

// Position, rotation and scale of a scene object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
    Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 forward() const { return rotation() * kForward; }

    const Matrix4& localToWorld() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a slash-separated path of child names.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    void SetListener(TransformListener* listener);
    // Used by physics to write the simulated pose back without notifying itself.
    void SetWorldPoseSilently(const Vector3& p, const Quaternion& q);

private:
    friend class GameObject;
    friend class Engine;
    friend class PoseInterpolation;
    // World poses out of date here and below, and no listener told (a drawn pose put in place).
    void MarkStaleQuietly();
    void MarkChanged(bool notifySelf = true);
    void Changed(bool same);
    void MarkFresh(unsigned char part) const;
    void DetachFromParent();
    void AddListenersAbove(int count) const;
    const Matrix4& worldToLocal() const;

    // What of the world pose is out of date; all of it after any change here or above.
    enum Stale : unsigned char { kMatrix = 1, kInverse = 2, kRotation = 4, kPosition = 8, kAll = 15 };

    // What a frame's writes and reads touch comes first, in as few cache lines as it takes.
    GameObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable unsigned char stale_ = kAll;
    mutable bool worldIsIdentity_ = false; // world_ is the identity matrix (when not stale)
    mutable bool freshChild_ = false;      // a child worked out a pose since this last changed
    int listenersBelow_ = 0;               // listeners in this subtree, this one included
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformListener* listener_ = nullptr;
    // The world pose, worked out when first asked for after a change and kept until the next.
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Matrix4 world_{1.0f};
    mutable Matrix4 worldInverse_{1.0f};
    // The physics step this last moved in, and whether that was a jump (see PoseInterpolation).
    std::uint32_t poseStep_ = 0;
    unsigned char poseJumped_ = 0;
};

} // namespace engine
