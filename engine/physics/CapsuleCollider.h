#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the collider's centre: a cylinder with half-sphere caps.
class CapsuleCollider : public Collider {
public:
    // Metres.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Total height, caps included, metres; never less than twice the radius.
    float Height() const { return height_; }
    void SetHeight(float height);
    // The local axis the capsule lies along: 0 = X, 1 = Y (upright), 2 = Z.
    int Direction() const { return direction_; }
    void SetDirection(int direction);

    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    static const TypeInfo& typeInfo;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
