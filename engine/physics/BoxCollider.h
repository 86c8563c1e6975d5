#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    // Takes effect at once, without dropping the contacts the box has.
    void SetSize(const Vector3& size);
    Vector3 halfExtents() const override { return size_ * 0.5f; }

    static void Bind(TypeBuilder<BoxCollider>& type);

    Vector3 size_{1, 1, 1};
};

} // namespace engine
