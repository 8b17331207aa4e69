#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/RectTransform.h"
#include "values/ScriptableFloat.h"

// The common part of every display of a ScriptableFloat: it follows the value's visible changes,
// leaves hidden ones to an animation, and counts from the number shown to a new one over a time
// when asked (the flying units ask the value's main display to count when they land).
class ScriptableFloatUIBase : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableFloat> scriptableFloat;
    // Register as the value's main display: the one animations fly to.
    bool isMainVisual = false;
    // The display's icon; flying units land on it.
    engine::Ref<engine::RectTransform> iconRT;
    bool iconIsTrue = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Binds to `scriptableFloat`; nothing without one.
    void Initialization();
    // The value's OnChange: a visible change is shown at once, a hidden one is left alone.
    virtual void OnValueChanged(bool hidden);
    // Counts from the number shown to the value's current one over `duration` seconds, replacing
    // a count under way from where it stands.
    virtual void AnimateToCurrentValue(float duration);
    virtual void AnimateToValue(float value, float duration);
    virtual float GetDisplayedValue() const { return displayedValue; }

    engine::RectTransform* GetIconRT() const { return iconRT.Get(); }
    bool IsIconTrue() const { return iconIsTrue; }
    void SetScriptableFloat(ScriptableFloat* newFloat);
    ScriptableFloat* GetScriptableFloat() const { return scriptableFloat.Get(); }
    bool IsCounting() const { return animatingToCurValueEnum.IsRunning(); }

protected:
    // The member's counting routine; the base's does nothing.
    virtual engine::Routine AnimatingToValue(float value, float duration);
    // Shows a number at once; the base's does nothing.
    virtual void ChangeDisplayedValue(float newValue);
    // The shared counting scheme: `redraw` draws displayedValue each frame, from the frame the
    // count starts in, and once more at the target.
    engine::Routine CountTo(float target, float duration, void (ScriptableFloatUIBase::*redraw)());
    // What the first run shows; the text display sets its icon first.
    virtual void ShowFirstValue() { OnValueChanged(false); }

    float displayedValue = 0.0f;
    engine::RoutineHandle animatingToCurValueEnum;
    bool initialized = false;

private:
    void StopListening();
    engine::Ref<ScriptableFloat> listened_;
};
