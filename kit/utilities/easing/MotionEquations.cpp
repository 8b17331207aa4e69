/*
 * Computes eased progress from linear progress, with one stateless function per curve shape.
 * GetEaseFloat is the entry for stored settings: its other overloads forward to the pointer
 * overload, which looks up the optional blocks and switches on the type to call the matching
 * equation. A type whose block is absent goes through MissingBlock instead. The elastic equations
 * share ElasticPeriod and ElasticWave, and the bounce ones are built on EaseOutBounce.
 */
#include "kit/utilities/easing/MotionEquations.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>
#include <string_view>

namespace ZUtilities {

namespace {

// The single-precision constants the equations are tuned with.
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// 7.5625 is 2.75 squared, so an arc starting at 0 reaches 1 at t = 1 / 2.75, the first edge. Each
// centre is the midpoint of its arc, where the value is lowest.
constexpr float kBounce = 7.5625f;
constexpr float kBounceEdge1 = 0.36363637f;    // 1 / 2.75
constexpr float kBounceEdge2 = 0.72727275f;    // 2 / 2.75
constexpr float kBounceEdge3 = 0.90909094f;    // 2.5 / 2.75
constexpr float kBounceCentre2 = 0.54545456f;  // 1.5 / 2.75
constexpr float kBounceCentre3 = 0.8181818f;   // 2.25 / 2.75
constexpr float kBounceCentre4 = 0.95454544f;  // 2.625 / 2.75

constexpr float kBackInOutScale = 1.525f;

// The cast keeps the calculation in single precision; std::pow with a float and an int would work
// in double. With a whole-number exponent a negative base is valid too, which EaseOut and
// EaseInOut rely on.
float Power(float base, int exponent) { return std::pow(base, static_cast<float>(exponent)); }

float TwoTo(float exponent) { return std::pow(2.0f, exponent); }

// 1 - magnitude, kept away from 0 (and from NaN) so that the sine's frequency stays finite.
float ElasticPeriod(float magnitude) {
    const float period = 1.0f - magnitude;
    // Written as a negated >= so that NaN, which fails the comparison, also gets the minimum.
    // Magnitude 1 gives period 0, raised to 0.001; magnitude 2 gives -1, which passes and waves
    // just as period 1 does.
    if (!(std::fabs(period) >= MotionEquations::kMinimumElasticPeriod))
        return MotionEquations::kMinimumElasticPeriod;
    return period;
}

// Sine of the elastic oscillation at phase x for the given period.
float ElasticWave(float x, float period) {
    // The shift is a quarter of the period, so the sine stands at -1 when x is 0. That makes
    // EaseOutElastic start at 1 - 1 = 0 and EaseInElastic end at 1.
    const float shift = period / kTwoPi * kHalfPi;
    return std::sin((x - shift) * kTwoPi / period);
}

std::string_view TypeName(MotionType type) {
    switch (type) {
        case MotionType::Custom:
            return "Custom";
        case MotionType::Linear:
            return "Linear";
        case MotionType::EaseIn:
            return "EaseIn";
        case MotionType::EaseOut:
            return "EaseOut";
        case MotionType::EaseInOut:
            return "EaseInOut";
        case MotionType::EaseInBack:
            return "EaseInBack";
        case MotionType::EaseOutBack:
            return "EaseOutBack";
        case MotionType::EaseInOutBack:
            return "EaseInOutBack";
        case MotionType::EaseInElastic:
            return "EaseInElastic";
        case MotionType::EaseOutElastic:
            return "EaseOutElastic";
        case MotionType::EaseInOutElastic:
            return "EaseInOutElastic";
        case MotionType::EaseInBounce:
            return "EaseInBounce";
        case MotionType::EaseOutBounce:
            return "EaseOutBounce";
        case MotionType::EaseInOutBounce:
            return "EaseInOutBounce";
    }
    return "?";
}

// Logs the missing block and falls back to linear progress.
float MissingBlock(float t, MotionType type, std::string_view block) {
    // Logs on each call, so an animation evaluated every frame repeats the message every frame.
    engine::Log::Error(
        "MotionEquations.GetEaseFloat: " + std::string(TypeName(type)) + " reads the " + std::string(block) +
        " parameters, but they are absent; easing linearly. Give the EasingEquationsParameters a " +
        std::string(block) + " block.");
    return t;
}

}  // namespace

float MotionEquations::Custom(float t, const engine::AnimationCurve& curve) { return curve.Evaluate(t); }

float MotionEquations::Linear(float t) { return t; }

float MotionEquations::EaseIn(float t, int power) { return Power(t, power); }

// For odd powers the base t - 1 gives a negative result: at t = 0.5 and power 3 it is -0.125, and
// fabs turns 1.125 into 0.875.
float MotionEquations::EaseOut(float t, int power) { return 1.0f - std::fabs(Power(t - 1.0f, power)); }

// Each half runs at double speed over half the height, and both give 0.5 at the middle. With power
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float MotionEquations::EaseInOut(float t, int power) {
    if (t < 0.5f) return 0.5f * Power(2.0f * t, power);
    return 0.5f + 0.5f * (1.0f - std::fabs(Power(2.0f * t - 2.0f, power)));
}

float MotionEquations::EaseInBack(float t, float magnitude) {
    // With magnitude 1.5, t = 0.5 gives 0.25 * (1.25 - 1.5) = -0.0625, below the start;
    // EaseOutBack mirrors this to 1.0625.
    return t * t * ((magnitude + 1.0f) * t - magnitude);
}

float MotionEquations::EaseOutBack(float t, float magnitude) {
    const float u = t - 1.0f;
    return 1.0f + u * u * ((magnitude + 1.0f) * u + magnitude);
}

float MotionEquations::EaseInOutBack(float t, float magnitude) {
    const float back = kBackInOutScale * magnitude;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * ((back + 1.0f) * u - back);
    const float w = u - 2.0f;
    return 0.5f * (2.0f + w * w * ((back + 1.0f) * w + back));
}

float MotionEquations::EaseInElastic(float t, float magnitude) {
    // The formula misses the start by up to 2^-10, about 0.001, so the ends are returned directly.
    if (t == 0.0f || t == 1.0f) return t;
    const float period = ElasticPeriod(magnitude);
    return -(TwoTo(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, period));
}

float MotionEquations::EaseOutElastic(float t, float magnitude) {
    if (t == 0.0f || t == 1.0f) return t;
    const float period = ElasticPeriod(magnitude);
    // With magnitude 0.5 the period is 0.5, so at t = 0.25 the wave stands at 1 and the result is
    // 1 + 2^-2.5, about 1.18.
    return 1.0f + TwoTo(-10.0f * t) * ElasticWave(t, period);
}

float MotionEquations::EaseInOutElastic(float t, float magnitude) {
    if (t == 0.0f || t == 1.0f) return t;
    const float period = ElasticPeriod(magnitude);
    // u runs from -1 to 1: the swing grows until the middle, where both branches give 0.5, and
    // then dies away.
    const float u = 2.0f * t - 1.0f;
    if (2.0f * t < 1.0f) return -0.5f * TwoTo(10.0f * u) * ElasticWave(u, period);
    return 1.0f + 0.5f * TwoTo(-10.0f * u) * ElasticWave(u, period);
}

// EaseOutBounce turned by half a turn: time and value both run backwards.
float MotionEquations::EaseInBounce(float t) { return 1.0f - EaseOutBounce(1.0f - t); }

float MotionEquations::EaseOutBounce(float t) {
    if (t < kBounceEdge1) return kBounce * t * t;
    // The later arcs keep the same steepness but have floors at 0.75, 0.9375 and 0.984375, so that
    // neighbouring arcs meet at 1 and the last one ends there.
    if (t < kBounceEdge2) {
        const float d = t - kBounceCentre2;
        return kBounce * d * d + 0.75f;
    }
    if (t < kBounceEdge3) {
        const float d = t - kBounceCentre3;
        return kBounce * d * d + 0.9375f;
    }
    const float d = t - kBounceCentre4;
    return kBounce * d * d + 0.984375f;
}

float MotionEquations::EaseInOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - EaseOutBounce(1.0f - 2.0f * t));
    return 0.5f + 0.5f * EaseOutBounce(2.0f * t - 1.0f);
}

float MotionEquations::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters) {
    return GetEaseFloat(t, type, &parameters);
}

float MotionEquations::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters* p) {
    using Parameters = EasingEquationsParameters;
    // Borrowed pointers into the caller's record, null when the record or the block is absent.
    // Nothing is copied, the curve included.
    const Parameters::CustomParameters* custom = p && p->Custom ? &*p->Custom : nullptr;
    const Parameters::EaseInOutParameters* inOut = p && p->EaseInOut ? &*p->EaseInOut : nullptr;
    const Parameters::EaseInOutBackParameters* back = p && p->EaseInOutBack ? &*p->EaseInOutBack : nullptr;
    const Parameters::EaseInOutElasticParameters* elastic =
        p && p->EaseInOutElastic ? &*p->EaseInOutElastic : nullptr;

    switch (type) {
        case MotionType::Custom:
            return custom ? Custom(t, custom->Curve) : MissingBlock(t, type, "Custom");
        case MotionType::Linear:
            return Linear(t);
        case MotionType::EaseIn:
            return inOut ? EaseIn(t, inOut->EasingPower) : MissingBlock(t, type, "EaseInOut");
        case MotionType::EaseOut:
            return inOut ? EaseOut(t, inOut->EasingPower) : MissingBlock(t, type, "EaseInOut");
        case MotionType::EaseInOut:
            return inOut ? EaseInOut(t, inOut->EasingPower) : MissingBlock(t, type, "EaseInOut");
        case MotionType::EaseInBack:
            return back ? EaseInBack(t, back->BackPower) : MissingBlock(t, type, "EaseInOutBack");
        case MotionType::EaseOutBack:
            return back ? EaseOutBack(t, back->BackPower) : MissingBlock(t, type, "EaseInOutBack");
        case MotionType::EaseInOutBack:
            return back ? EaseInOutBack(t, back->BackPower) : MissingBlock(t, type, "EaseInOutBack");
        case MotionType::EaseInElastic:
            return elastic ? EaseInElastic(t, elastic->ElasticityPower)
                           : MissingBlock(t, type, "EaseInOutElastic");
        case MotionType::EaseOutElastic:
            return elastic ? EaseOutElastic(t, elastic->ElasticityPower)
                           : MissingBlock(t, type, "EaseInOutElastic");
        case MotionType::EaseInOutElastic:
            return elastic ? EaseInOutElastic(t, elastic->ElasticityPower)
                           : MissingBlock(t, type, "EaseInOutElastic");
        case MotionType::EaseInBounce:
            return EaseInBounce(t);
        case MotionType::EaseOutBounce:
            return EaseOutBounce(t);
        case MotionType::EaseInOutBounce:
            return EaseInOutBounce(t);
    }
    // A stored number that names no equation.
    return 0.0f;
}

float MotionEquations::GetEaseFloat(float t, const EasingType& easingType) {
    return GetEaseFloat(t, easingType.Easing, &easingType.Parameters);
}

}  // namespace ZUtilities
