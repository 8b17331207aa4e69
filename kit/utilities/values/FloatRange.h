#pragma once

#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// A minimum and a maximum, set in the editor: volume and pitch ranges of sounds, delays and
// durations drawn at random, mappings from one range onto another.
class FloatRange {
public:
    static const engine::TypeInfo& typeInfo;

    float Min = 0.0f;
    float Max = 0.0f;

    FloatRange() = default;
    FloatRange(float min, float max);

    // Uniformly between Min and Max, both ends included (a range given the wrong way round
    // still draws between its ends).
    float GetRandomValue() const;
    // Min <= num <= Max.
    bool IsInRange(float num) const;
    // Min + (Max - Min) * val; val is not clamped, so 1.5 lies beyond Max.
    float Evaluate(float val) const;
    // Where actualValue lies between Min and Max, clamped to 0..1. A range with Min equal to Max
    // counts as reached from Min on: 0 below it, 1 at or above it.
    float GetNormalizedValue(float actualValue) const;

    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

}  // namespace ZUtilities
