#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Rigidbody;

// Base of colliders. Without a rigid body on its object a collider is static; moving its
// transform moves it in the physics world.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    static void Bind(TypeBuilder<Collider>& type);

    // Half extents in the collider's own axes, before the transform's scale.
    virtual Vector3 halfExtents() const = 0;

protected:
    void ShapeChanged();

public:
    // Scene fields.
    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
};

} // namespace engine
