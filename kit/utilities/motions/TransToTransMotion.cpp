/*
 * Moves an object between two marker transforms, blending position, scale and rotation separately
 * as its flags allow. The markers are read again on each ApplyMotion call, so moving one shifts
 * the path at once.
 */
#include "kit/utilities/motions/TransToTransMotion.h"

#include "engine/reflect/Reflect.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace ZUtilities {

const engine::TypeInfo& TransToTransMotion::typeInfo =
    engine::Reflect<TransToTransMotion>("TransToTransMotion")
        .Base<ObjectMotion>()
        .Field("pointA", &TransToTransMotion::pointA)
        .Field("pointB", &TransToTransMotion::pointB)
        .Field("controlPosition", &TransToTransMotion::controlPosition)
        .Field("controlScale", &TransToTransMotion::controlScale)
        .Field("controlRotation", &TransToTransMotion::controlRotation);

void TransToTransMotion::OnEnable() {
    // Runs before the base OnEnable, so the object is already at pointA when that begins.
    if (pointA) GetTransform()->SetPosition(pointA->Position());
    ObjectMotion::OnEnable();
}

void TransToTransMotion::ApplyMotion(float t, bool inverted) {
    const engine::Transform* from = inverted ? pointB.Get() : pointA.Get();
    const engine::Transform* to = inverted ? pointA.Get() : pointB.Get();
    // Both markers are needed; with either one gone the object stays as it is.
    if (from == nullptr || to == nullptr) return;
    const float k = std::clamp(t, 0.0f, 1.0f);
    engine::Transform* transform = GetTransform();
    if (controlPosition) transform->SetPosition(from->Position() + (to->Position() - from->Position()) * k);
    if (controlScale)
        transform->SetLocalScale(from->LocalScale() + (to->LocalScale() - from->LocalScale()) * k);
    // Slerp turns at an even rate along the shorter arc, which a plain component blend would not.
    if (controlRotation) transform->SetRotation(glm::slerp(from->Rotation(), to->Rotation(), k));
}

}  // namespace ZUtilities
