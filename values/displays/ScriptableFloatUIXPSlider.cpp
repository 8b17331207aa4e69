/*
 * Draws experience against what the next level needs, asking the link for that number at each
 * redraw instead of keeping a copy. An immediate change sets the bar and the text together. A
 * count writes the target's text up front and then lets CountTo move the bar through RedrawBar.
 */
#include "values/displays/ScriptableFloatUIXPSlider.h"

#include "engine/reflect/Reflect.h"
#include "values/displays/SliderText.h"

const engine::TypeInfo& ScriptableFloatUIXPSlider::typeInfo =
    engine::Reflect<ScriptableFloatUIXPSlider>("ScriptableFloatUIXPSlider")
        .Base<ScriptableFloatUIBase>()
        .Field("xpLink", &ScriptableFloatUIXPSlider::xpLink)
        .Field("amountSlider", &ScriptableFloatUIXPSlider::amountSlider)
        .Field("amountTXT", &ScriptableFloatUIXPSlider::amountTXT);

float ScriptableFloatUIXPSlider::Required() const {
    // Without a link the requirement is 0, which SetBar turns into an empty bar.
    return xpLink ? static_cast<float>(xpLink->GetRequiredExp()) : 0.0f;
}

void ScriptableFloatUIXPSlider::ChangeDisplayedValue(float newValue) {
    const float required = Required();
    SliderText::SetBar(amountSlider.Get(), newValue, required);
    SliderText::SetText(amountTXT.Get(),
                        SliderText::Over(SliderText::WholeText(newValue), SliderText::FloatText(required)));
    displayedValue = newValue;
}

void ScriptableFloatUIXPSlider::RedrawBar() {
    // The requirement is read anew, so a level rise during a count changes the share: 2 of 4 is
    // 0.5, 2 of 5 is 0.4.
    SliderText::SetBar(amountSlider.Get(), displayedValue, Required());
}

engine::Routine ScriptableFloatUIXPSlider::AnimatingToValue(float value, float duration) {
    SliderText::SetText(amountTXT.Get(),
                        SliderText::Over(SliderText::FloatText(value), SliderText::FloatText(Required())));
    return CountTo(value, duration,
                   static_cast<void (ScriptableFloatUIBase::*)()>(&ScriptableFloatUIXPSlider::RedrawBar));
}
