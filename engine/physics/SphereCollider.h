#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the collider's centre.
class SphereCollider : public Collider {
public:
    // Metres, scaled by the object's largest scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    static const TypeInfo& typeInfo;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
