#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

class ScriptableFloat;

// A request to show a change of a value as an animation. The sender builds it and hands it to
// ScriptableFloat::Animate, which fills in SFloat and raises the value's OnAnimationRequest; an
// animator picks the request up by its run-time class, so the class is polymorphic.
class FloatAnimationData {
public:
    // The value being animated; set by the value itself when it raises the request.
    engine::Ref<ScriptableFloat> SFloat;
    // Seconds to wait before the animation starts.
    float Delay = 0.0f;
    // Signed amount of the change, in the value's units.
    float Change = 0.0f;
    // Called once the animation has finished; may be absent.
    engine::Callback<> OnComplete;

    FloatAnimationData() = default;
    FloatAnimationData(float delay, float change, engine::Callback<> onComplete);
    virtual ~FloatAnimationData() = default;

    FloatAnimationData(const FloatAnimationData&) = default;
    FloatAnimationData& operator=(const FloatAnimationData&) = default;
    FloatAnimationData(FloatAnimationData&&) = default;
    FloatAnimationData& operator=(FloatAnimationData&&) = default;

    void SetScriptableFloat(ScriptableFloat* sFloat);
};
