#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Makes the colliders on its object move: under gravity and contacts (dynamic), or only where
// code puts the object (kinematic). Moving the object's transform in code teleports the body
// before the next step; a dynamic body writes its placement back to the transform after it.
class Rigidbody : public Component {
public:
    // Kilograms; at most zero counts as a kinematic body.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Rotation about a world axis is locked while frozen (an upright ant freezes X and Z).
    bool FreezeRotationX() const { return freezeRotationX_; }
    bool FreezeRotationY() const { return freezeRotationY_; }
    bool FreezeRotationZ() const { return freezeRotationZ_; }
    void SetFreezeRotation(bool x, bool y, bool z);
    // A walking agent (an ant) is moved by the swarm mover instead of Bullet: it keeps to the
    // ground, keeps apart from other agents and out of colliders, and is seen by triggers and
    // queries as any body is. It takes one solid collider and no trigger; a body that has more
    // stays on Bullet.
    bool IsAgent() const { return isAgent_; }
    void SetAgent(bool agent);

    // Metres per second, world space; the value after the last step, or the one just set. Setting
    // it wakes the body.
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    void OnEnable() override;
    void OnDisable() override;

    static const TypeInfo& typeInfo;

    // --- used by the physics world ---
    bool TakeVelocityChange() {
        const bool changed = velocityChanged_;
        velocityChanged_ = false;
        return changed;
    }
    void StoreVelocities(const Vector3& linear, const Vector3& angular) {
        velocity_ = linear;
        angularVelocity_ = angular;
    }

private:
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;
    bool isAgent_ = false;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    bool velocityChanged_ = false;
};

}  // namespace engine
