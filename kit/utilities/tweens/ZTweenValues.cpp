/*
 * Supplies the interpolation behind the tweens: linear for floats and vectors, normalised for
 * rotations. Steps are computed from the stored start rather than the previous frame, so rounding
 * errors do not build up.
 */
#include "kit/utilities/tweens/ZTweenValues.h"

#include <glm/gtc/quaternion.hpp>

namespace ZUtilities::ZTweeners {

namespace {

// Normalised linear interpolation, along the shorter way round.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the
    // negated one is nearer.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const engine::Quaternion mixed = a * (1.0f - t) + b * t;
    const float length = glm::length(mixed);
    return length > 1e-6f ? mixed / length : a;
}

}  // namespace

template <>
float ZTweenValue<float>::Lerp(const float& a, const float& b, float t) {
    // Not clamped: from 10 to 20, t = 1.1 gives 21.
    return a + (b - a) * t;
}

template <>
engine::Vector3 ZTweenValue<engine::Vector3>::Lerp(const engine::Vector3& a, const engine::Vector3& b,
                                                   float t) {
    return a + (b - a) * t;
}

template <>
engine::Quaternion ZTweenValue<engine::Quaternion>::Lerp(const engine::Quaternion& a,
                                                         const engine::Quaternion& b, float t) {
    return Nlerp(a, b, t);
}

ZTweenRect::ZTweenRect(engine::RectTransform* rect, engine::RectTransform* target, float duration)
    : ZTween(duration), myRT(rect), targetRT(target) {
    // The size is taken once, here; Scrub reads the target's position, scale and rotation again
    // each time.
    if (target != nullptr) targetSize = target->Size();
    if (rect == nullptr) return;
    startSizeDelta = rect->SizeDelta();
    startPosition = rect->Position();
    startLocalScale = rect->GetTransform()->LocalScale();
    startRotation = rect->GetTransform()->Rotation();
}

void ZTweenRect::Scrub(float t) {
    engine::RectTransform* rect = myRT.Get();
    engine::RectTransform* target = targetRT.Get();
    // If either rectangle is gone the step is skipped, but the routine still runs on and raises
    // its events.
    if (rect == nullptr || target == nullptr) return;
    rect->SetSizeDelta(startSizeDelta + (targetSize - startSizeDelta) * t);
    rect->SetPosition(startPosition + (target->Position() - startPosition) * t);
    engine::Transform* transform = rect->GetTransform();
    const engine::Vector3 scale = target->GetTransform()->LocalScale();
    transform->SetLocalScale(startLocalScale + (scale - startLocalScale) * t);
    transform->SetRotation(Nlerp(startRotation, target->GetTransform()->Rotation(), t));
}

}  // namespace ZUtilities::ZTweeners
