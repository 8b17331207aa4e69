/*
 * Registers the box's size for reflection and routes a new size through Changed, so the world can
 * rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& BoxCollider::typeInfo =
    Reflect<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size_);

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    Changed();
}

}  // namespace engine
