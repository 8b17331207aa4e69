#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around the collider's centre, aligned with the object's axes.
class BoxCollider : public Collider {
public:
    // Full size along the local axes, metres (scaled with the object).
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override { return ColliderShape::Box; }

    static const TypeInfo& typeInfo;

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
