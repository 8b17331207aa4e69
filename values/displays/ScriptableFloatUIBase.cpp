/*
 * Ties a display to one value: it subscribes to the value's changes, optionally registers as its
 * main visual, and passes updates to hooks that derived classes override. ChangeDisplayedValue
 * draws a value at once, while AnimatingToValue supplies a routine for a gradual change. CountTo
 * is the shared counting loop for such routines and keeps its progress in displayedValue.
 */
#include "values/displays/ScriptableFloatUIBase.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

const engine::TypeInfo& ScriptableFloatUIBase::typeInfo =
    engine::Reflect<ScriptableFloatUIBase>("ScriptableFloatUIBase")
        .Base<engine::Component>()
        .Field("scriptableFloat", &ScriptableFloatUIBase::scriptableFloat)
        .Field("isMainVisual", &ScriptableFloatUIBase::isMainVisual)
        .Field("iconRT", &ScriptableFloatUIBase::iconRT)
        .Field("iconIsTrue", &ScriptableFloatUIBase::iconIsTrue)
        .Operation("AnimateToCurrentValue", &ScriptableFloatUIBase::AnimateToCurrentValue);

void ScriptableFloatUIBase::Awake() { Initialization(); }

void ScriptableFloatUIBase::Start() { ShowFirstValue(); }

void ScriptableFloatUIBase::OnDestroy() { StopListening(); }

void ScriptableFloatUIBase::Initialization() {
    ScriptableFloat* value = scriptableFloat.Get();
    // Without a value, initialized stays false, so a later call can still subscribe. Once
    // subscribed, repeated calls do nothing.
    if (value == nullptr || initialized) return;
    StopListening();
    value->OnChange.AddListener(this, &ScriptableFloatUIBase::OnValueChanged);
    listened_ = value;
    if (isMainVisual) value->SetMainVisual(this);
    initialized = true;
}

void ScriptableFloatUIBase::StopListening() {
    // Works on listened_ because scriptableFloat may already point to another value by now.
    ScriptableFloat* value = listened_.Get();
    listened_ = nullptr;
    if (value == nullptr) return;
    value->OnChange.RemoveListener(this, &ScriptableFloatUIBase::OnValueChanged);
    // Another display may have become the main visual since, and it must keep that role.
    if (value->GetMainVisual() == this) value->SetMainVisual(nullptr);
}

void ScriptableFloatUIBase::SetScriptableFloat(ScriptableFloat* newFloat) {
    initialized = false;
    scriptableFloat = newFloat;
    Initialization();
}

void ScriptableFloatUIBase::OnValueChanged(bool hidden) {
    // Hidden changes are not drawn here; AnimateToCurrentValue can bring the display up to date
    // later.
    if (hidden || !scriptableFloat) return;
    ChangeDisplayedValue(scriptableFloat->GetValue());
}

void ScriptableFloatUIBase::AnimateToCurrentValue(float duration) {
    if (!scriptableFloat) return;
    AnimateToValue(scriptableFloat->GetValue(), duration);
}

void ScriptableFloatUIBase::AnimateToValue(float value, float duration) {
    // Two routines running together would both write the displayed value, so the earlier one is
    // stopped first.
    StopRoutine(animatingToCurValueEnum);
    animatingToCurValueEnum = StartRoutine(AnimatingToValue(value, duration));
}

engine::Routine ScriptableFloatUIBase::AnimatingToValue(float, float) { co_return; }

void ScriptableFloatUIBase::ChangeDisplayedValue(float) {}

engine::Routine ScriptableFloatUIBase::CountTo(float target, float duration,
                                               void (ScriptableFloatUIBase::*redraw)()) {
    const float start = engine::Time::GameTime();
    const float end = start + duration;
    // An interrupted count leaves displayedValue partway, and the next one goes on from there
    // without a jump. Counting from 10 to 20 over 2 seconds shows 12.5 after half a second.
    const float from = displayedValue;
    while (engine::Time::GameTime() < end) {
        const float t = std::clamp((engine::Time::GameTime() - start) / duration, 0.0f, 1.0f);
        displayedValue = from + (target - from) * t;
        (this->*redraw)();
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target; with a duration of zero the loop is skipped and this is the
    // only redraw.
    displayedValue = target;
    (this->*redraw)();
}
