/*
 * Blends an object's local scale between two configured ends, and keeps the scale found at
 * initialization so that GoToNormalState can restore it.
 */
#include "kit/utilities/motions/ScaleToScaleMotion.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace ZUtilities {

const engine::TypeInfo& ScaleToScaleMotion::typeInfo =
    engine::Reflect<ScaleToScaleMotion>("ScaleToScaleMotion")
        .Base<ObjectMotion>()
        .Field("scaleA", &ScaleToScaleMotion::scaleA)
        .Field("scaleB", &ScaleToScaleMotion::scaleB)
        .Operation("GoToNormalState", &ScaleToScaleMotion::GoToNormalState);

void ScaleToScaleMotion::Awake() {
    if (!initialized) Initialize();
}

void ScaleToScaleMotion::Initialize() {
    normalLocalScale = GetTransform()->LocalScale();
    initialized = true;
}

void ScaleToScaleMotion::ApplyMotion(float t, bool inverted) {
    // Swapping the ends lets t run from 0 to 1 both ways: with the default scales, t = 0 gives
    // 1.0, or 1.1 when inverted.
    const engine::Vector3& from = inverted ? scaleB : scaleA;
    const engine::Vector3& to = inverted ? scaleA : scaleB;
    GetTransform()->SetLocalScale(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
}

void ScaleToScaleMotion::GoToNormalState() {
    // Called before Awake, this captures the real scale first instead of restoring the 1.0
    // default.
    if (!initialized) Initialize();
    GetTransform()->SetLocalScale(normalLocalScale);
}

}  // namespace ZUtilities
