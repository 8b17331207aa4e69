#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule };

// Base of the box, sphere and capsule colliders. Without a Rigidbody on its object a collider is
// static. A trigger takes part in no collision response; it reports enter, stay and leave for each
// collider it touches (a pair needs a Rigidbody on at least one side). Disabling the collider or
// deactivating its object ends its pairs without a leave; enabling it again enters anew.
class Collider : public Component {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space, metres (scaled with the object).
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static const TypeInfo& typeInfo;

protected:
    // A setting of the shape changed: the world rebuilds what it keeps for this object.
    void Changed();

private:
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
};

}  // namespace engine
