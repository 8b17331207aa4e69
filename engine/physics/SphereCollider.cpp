/*
 * Registers the sphere's radius for reflection and routes a new radius through Changed, so the
 * world can rebuild.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& SphereCollider::typeInfo =
    Reflect<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius_);

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

}  // namespace engine
