/*
 * Formats numbers and sets bars and labels for the slider displays, passing over a missing widget.
 */
#include "values/displays/SliderText.h"

#include "engine/core/FloatChars.h"

#include <cmath>

namespace SliderText {

std::string FloatText(float value) {
    return engine::FloatChars::General(value, 7);
}

std::string WholeText(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

void SetBar(engine::Slider* bar, float value, float whole) {
    if (bar == nullptr) return;
    // 3 of 4 gives 0.75. The share is not clamped here, so 6 of 4 is handed on as 1.5.
    bar->SetNormalizedValue(whole != 0.0f ? value / whole : 0.0f);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace SliderText
