#pragma once

#include <cstdint>

namespace ZUtilities {

// Which easing equation an animation runs. Scenes and assets store these numbers, so they never
// change; a stored number outside the list eases to 0 (see MotionEquations::GetEaseFloat).
enum class MotionType : std::int32_t {
    Custom = 0,  // the designer's curve
    Linear = 1,
    EaseIn = 2,
    EaseOut = 3,
    EaseInOut = 4,
    EaseInBack = 5,
    EaseOutBack = 6,
    EaseInOutBack = 7,
    EaseInElastic = 8,
    EaseOutElastic = 9,
    EaseInOutElastic = 10,
    EaseInBounce = 11,
    EaseOutBounce = 12,
    EaseInOutBounce = 13,
};

}  // namespace ZUtilities
