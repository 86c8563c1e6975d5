#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// A simulated body. Kinematic bodies follow their transform; dynamic ones are moved by gravity
// and contacts, and a transform set by code teleports them, keeping their velocity.
class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    // Switching to kinematic drops the body's contacts without exit callbacks.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float mass() const { return mass_; }
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    static void Bind(TypeBuilder<Rigidbody>& type);

    // Scene fields.
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    Vector3 velocity_{0, 0, 0}; // kept here while the body is rebuilt or disabled
};

} // namespace engine
