/*
 * Builds an animation request from its delay, change and completion callback; the value it
 * concerns is attached separately.
 */
#include "values/FloatAnimationData.h"

#include "values/ScriptableFloat.h"

#include <utility>

FloatAnimationData::FloatAnimationData(float delay, float change, engine::Callback<> onComplete)
    : Delay(delay), Change(change), OnComplete(std::move(onComplete)) {}

void FloatAnimationData::SetScriptableFloat(ScriptableFloat* sFloat) { SFloat = sFloat; }
