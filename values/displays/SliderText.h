#pragma once

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

// What the slider displays share: "{0}/{1}" texts and bars set by a share of a whole.
namespace SliderText {

// A float in its default text form: no decimals when whole, else up to seven significant digits.
std::string FloatText(float value);
// The whole part of `value` (towards zero) as decimal text.
std::string WholeText(float value);
// "a/b".
inline std::string Over(const std::string& a, const std::string& b) { return a + "/" + b; }
// Sets the bar to value / whole (0 when whole is 0); nothing without a bar.
void SetBar(engine::Slider* bar, float value, float whole);
void SetText(engine::Text* label, const std::string& text);

}  // namespace SliderText
