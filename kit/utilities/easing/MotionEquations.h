#pragma once

#include "engine/math/AnimationCurve.h"
#include "kit/utilities/easing/EasingEquationsParameters.h"
#include "kit/utilities/easing/EasingType.h"
#include "kit/utilities/easing/MotionType.h"

namespace ZUtilities {

// The easing equations: each maps normalised progress t (0 at the start, 1 at the end) to eased
// progress, to be used as the interpolation factor between a start and an end value. All of them
// except Custom give 0 at t = 0 and 1 at t = 1; the back and elastic families overshoot in between.
// t is never clamped: a value outside [0, 1] goes through the same formula. Single precision,
// stateless, allocation-free.
class MotionEquations {
public:
    // Shortest oscillation period the elastic family uses. ElasticityPower 1 would make the period
    // 0 and every result NaN; periods this short are already indistinguishable from noise, and all
    // sensible settings (ElasticityPower up to 0.999) keep their exact result.
    static constexpr float kMinimumElasticPeriod = 0.001f;

    // The curve's value at t.
    static float Custom(float t, const engine::AnimationCurve& curve);
    static float Linear(float t);

    // t^power; EaseOut and EaseInOut mirror it, and the absolute value makes odd powers behave
    // like even ones on the way out.
    static float EaseIn(float t, int power);
    static float EaseOut(float t, int power);
    static float EaseInOut(float t, int power);

    // Pulls back by `magnitude` before (In), after (Out) or at both ends of (InOut) the motion.
    static float EaseInBack(float t, float magnitude);
    static float EaseOutBack(float t, float magnitude);
    static float EaseInOutBack(float t, float magnitude);

    // Exponentially damped oscillation with period 1 - magnitude; exactly t at t = 0 and t = 1.
    static float EaseInElastic(float t, float magnitude);
    static float EaseOutElastic(float t, float magnitude);
    static float EaseInOutElastic(float t, float magnitude);

    static float EaseInBounce(float t);
    static float EaseOutBounce(float t);
    static float EaseInOutBounce(float t);

    // The equation `type` names, with its power or magnitude taken from the block of its family.
    // Linear and the bounce family read no block. A type whose block is absent is a programming
    // error: it is logged and the result is t (linear), so the animation still reaches its end.
    // A type number outside the list gives 0.
    static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters);
    // The same, where nullptr means no parameters at all.
    static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters* parameters);
    static float GetEaseFloat(float t, const EasingType& easingType);
};

}  // namespace ZUtilities
