/*
 * Sets an object's scale once, in Start, according to two flags. The constructor supplies the
 * default easings, and the reflection table exposes the settings, together with Show and Hide, by
 * name.
 */
#include "kit/utilities/motions/ScalerMotion.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& ScalerMotion::typeInfo = engine::Reflect<ScalerMotion>("ScalerMotion")
                                                     .Base<engine::Component>()
                                                     .Field("isVisible", &ScalerMotion::isVisible)
                                                     .Field("prewarm", &ScalerMotion::prewarm)
                                                     .Field("hidingScale", &ScalerMotion::hidingScale)
                                                     .Field("showingDuration", &ScalerMotion::showingDuration)
                                                     .Field("showEasingType", &ScalerMotion::showEasingType)
                                                     .Field("hideEasingType", &ScalerMotion::hideEasingType)
                                                     .Field("normalScale", &ScalerMotion::normalScale)
                                                     .Operation("Show", &ScalerMotion::Show)
                                                     .Operation("Hide", &ScalerMotion::Hide);

// Each easing pairs a motion type with its own parameter set: 0.35 goes to the elastic show, 2 to
// the ease-in hide.
ScalerMotion::ScalerMotion()
    : showEasingType(MotionType::EaseOutElastic,
                     EasingEquationsParameters(EasingEquationsParameters::EaseInOutElasticParameters(0.35f))),
      hideEasingType(MotionType::EaseIn,
                     EasingEquationsParameters(EasingEquationsParameters::EaseInOutParameters(2))) {}

void ScalerMotion::Start() {
    // An object marked visible keeps the scale it already has, whatever prewarm says.
    if (isVisible) return;
    if (prewarm) {
        // The scale changes in one step, without animation. The default flags (isVisible false,
        // prewarm true) lead here.
        GetTransform()->SetLocalScale(engine::Vector3(0.0f));
    } else {
        engine::Log::Info("Play hiding animation.");
    }
}

}  // namespace ZUtilities
