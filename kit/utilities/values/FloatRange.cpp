/*
 * Draws from, tests against and maps to and from a span between two floats, without requiring that
 * Min be the smaller.
 */
#include "kit/utilities/values/FloatRange.h"

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace ZUtilities {

const engine::TypeInfo& FloatRange::typeInfo =
    engine::Reflect<FloatRange>("FloatRange").Field("Min", &FloatRange::Min).Field("Max", &FloatRange::Max);

FloatRange::FloatRange(float min, float max) : Min(min), Max(max) {}

float FloatRange::GetRandomValue() const {
    return engine::Random::Range(std::min(Min, Max), std::max(Min, Max));
}

// With the ends reversed, such as Min 3 and Max 1, no number passes.
bool FloatRange::IsInRange(float num) const { return Min <= num && num <= Max; }

float FloatRange::Evaluate(float val) const { return Min + (Max - Min) * val; }

float FloatRange::GetNormalizedValue(float actualValue) const {
    // An empty span would divide by zero and give NaN exactly at Min.
    if (Max == Min) return actualValue < Min ? 0.0f : 1.0f;
    // Reversed ends work too: Min 10, Max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((actualValue - Min) / (Max - Min), 0.0f, 1.0f);
}

}  // namespace ZUtilities
