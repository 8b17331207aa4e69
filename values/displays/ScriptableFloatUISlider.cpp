/*
 * Draws a value against its cap, as a bar and a text. An immediate change sets both at once, while
 * a count writes the target's text first and then moves only the bar, with the base's CountTo
 * calling RedrawBar. It also listens to the value's cap event, from Awake to OnDestroy, and
 * redraws when the cap moves.
 */
#include "values/displays/ScriptableFloatUISlider.h"

#include "engine/reflect/Reflect.h"
#include "values/displays/SliderText.h"

const engine::TypeInfo& ScriptableFloatUISlider::typeInfo =
    engine::Reflect<ScriptableFloatUISlider>("ScriptableFloatUISlider")
        .Base<ScriptableFloatUIBase>()
        .Field("amountSlider", &ScriptableFloatUISlider::amountSlider)
        .Field("amountTXT", &ScriptableFloatUISlider::amountTXT)
        .Operation("OnCapChanged", &ScriptableFloatUISlider::OnCapChanged);

void ScriptableFloatUISlider::Awake() {
    ScriptableFloatUIBase::Awake();
    if (!scriptableFloat) return;
    scriptableFloat->OnCapChange.AddListener(this, &ScriptableFloatUISlider::OnCapChanged);
    // Remembers the value subscribed to, so OnDestroy takes the listener off that same one
    // whatever scriptableFloat names by then.
    capListened_ = scriptableFloat;
}

void ScriptableFloatUISlider::OnDestroy() {
    if (capListened_) capListened_->OnCapChange.RemoveListener(this, &ScriptableFloatUISlider::OnCapChanged);
    ScriptableFloatUIBase::OnDestroy();
}

void ScriptableFloatUISlider::OnCapChanged(float /*newCap*/) {
    if (scriptableFloat) ChangeDisplayedValue(scriptableFloat->GetValue());
}

void ScriptableFloatUISlider::ChangeDisplayedValue(float newValue) {
    if (!scriptableFloat) return;
    const float cap = scriptableFloat->GetCapValue();
    // With a value of 7.9 and a cap of 10 the bar stands at 0.79 and the text reads "7/10".
    SliderText::SetBar(amountSlider.Get(), newValue, cap);
    SliderText::SetText(amountTXT.Get(),
                        SliderText::Over(SliderText::WholeText(newValue), SliderText::FloatText(cap)));
    displayedValue = newValue;
}

void ScriptableFloatUISlider::RedrawBar() {
    if (scriptableFloat)
        SliderText::SetBar(amountSlider.Get(), displayedValue, scriptableFloat->GetCapValue());
}

engine::Routine ScriptableFloatUISlider::AnimatingToValue(float value, float duration) {
    // This is a plain function that hands back CountTo's routine, so the text is written during
    // the call itself.
    if (scriptableFloat) {
        SliderText::SetText(amountTXT.Get(),
                            SliderText::Over(SliderText::FloatText(value),
                                             SliderText::FloatText(scriptableFloat->GetCapValue())));
    }
    // A pointer to a derived member does not convert to a base one by itself. The cast holds
    // because this object is a ScriptableFloatUISlider.
    return CountTo(value, duration,
                   static_cast<void (ScriptableFloatUIBase::*)()>(&ScriptableFloatUISlider::RedrawBar));
}
