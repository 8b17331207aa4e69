#include "values/displays/SliderText.h"

#include <charconv>
#include <cmath>

namespace SliderText {

std::string FloatText(float value) {
    char buffer[32];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, done.ptr);
}

std::string WholeText(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

void SetBar(engine::Slider* bar, float value, float whole) {
    if (bar == nullptr) return;
    bar->SetNormalizedValue(whole != 0.0f ? value / whole : 0.0f);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace SliderText
