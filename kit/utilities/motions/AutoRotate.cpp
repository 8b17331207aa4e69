/*
 * Turns an object a little each frame, scaling its per-axis speed by the frame's length so the
 * spin rate does not depend on the frame rate.
 */
#include "kit/utilities/motions/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& AutoRotate::typeInfo = engine::Reflect<AutoRotate>("AutoRotate")
                                                   .Base<engine::Component>()
                                                   .Field("direction", &AutoRotate::direction);

void AutoRotate::Update() {
    const engine::Vector3 degrees = direction * engine::Time::DeltaTime();
    engine::Transform* transform = GetTransform();
    // The step is multiplied on the right, so it turns about the object's own axes; at 90 degrees
    // per second, a 0.02 s frame adds 1.8 degrees.
    transform->SetLocalRotation(transform->LocalRotation() *
                                engine::Rotations::Euler(degrees.x, degrees.y, degrees.z));
}

}  // namespace ZUtilities
