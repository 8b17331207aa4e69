/*
 * Registers the capsule's radius, height and direction for reflection, and lets its setters store
 * a value and then call the base's Changed, which has the world rebuild the object.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& CapsuleCollider::typeInfo = Reflect<CapsuleCollider>("CapsuleCollider")
                                                .Base<Collider>()
                                                .Field("radius", &CapsuleCollider::radius_)
                                                .Field("height", &CapsuleCollider::height_)
                                                .Field("direction", &CapsuleCollider::direction_);

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Changed();
}

void CapsuleCollider::SetDirection(int direction) {
    // A rejected direction is logged and dropped before anything is stored: 3 leaves the old axis
    // in place and causes no rebuild.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider.SetDirection: " + std::to_string(direction) +
                   " is not an axis (0 = X, 1 = Y, 2 = Z)");
        return;
    }
    direction_ = direction;
    Changed();
}

}  // namespace engine
