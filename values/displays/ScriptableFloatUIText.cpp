/*
 * Shows a value as whole-number text, with an optional icon. Immediate changes and the base's
 * count both end in Redraw, which formats displayedValue and leaves the label alone while the
 * whole part stays the same.
 */
#include "values/displays/ScriptableFloatUIText.h"

#include "engine/reflect/Reflect.h"
#include "kit/utilities/helpers/ZHelper.h"

#include <cmath>
#include <string>

const engine::TypeInfo& ScriptableFloatUIText::typeInfo =
    engine::Reflect<ScriptableFloatUIText>("ScriptableFloatUIText")
        .Base<ScriptableFloatUIBase>()
        .Field("displayAsCompact", &ScriptableFloatUIText::displayAsCompact)
        .Field("amountTXT", &ScriptableFloatUIText::amountTXT)
        .Field("IconImage", &ScriptableFloatUIText::IconImage);

std::string ScriptableFloatUIText::Format(float value) const {
    // Cuts towards zero: 12.9 shows as 12 and -12.9 as -12.
    const float whole = std::trunc(value);
    if (displayAsCompact) return ZUtilities::ZHelper::CompactNumberString(whole);
    return std::to_string(static_cast<long long>(whole));
}

void ScriptableFloatUIText::ShowFirstValue() {
    // Redraw never touches the image, so the icon stays as set here.
    if (IconImage && scriptableFloat) IconImage->SetSprite(scriptableFloat->GetIcon());
    OnValueChanged(false);
}

void ScriptableFloatUIText::ChangeDisplayedValue(float newValue) {
    displayedValue = newValue;
    Redraw();
}

engine::Routine ScriptableFloatUIText::AnimatingToValue(float value, float duration) {
    return CountTo(value, duration,
                   static_cast<void (ScriptableFloatUIBase::*)()>(&ScriptableFloatUIText::Redraw));
}

void ScriptableFloatUIText::Redraw() {
    engine::Text* label = amountTXT.Get();
    // Leaves before anything is recorded, so a label set later still gets its first text.
    if (label == nullptr) return;
    const auto whole = static_cast<long long>(std::trunc(displayedValue));
    // shownAny_ lets a first 0 through, since shownWhole_ also starts at 0. After that, 12.3
    // followed by 12.9 writes the label once.
    if (shownAny_ && whole == shownWhole_) return;
    shownWhole_ = whole;
    shownAny_ = true;
    label->SetText(Format(displayedValue));
}
