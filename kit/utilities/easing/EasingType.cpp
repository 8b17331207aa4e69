/*
 * Constructs an easing choice, by default EaseIn with all four parameter blocks present.
 */
#include "kit/utilities/easing/EasingType.h"

#include <utility>

namespace ZUtilities {

EasingType::EasingType() = default;

EasingType::EasingType(MotionType easing, EasingEquationsParameters parameters)
    : Easing(easing), Parameters(std::move(parameters)) {}

}  // namespace ZUtilities
