#pragma once

#include "kit/utilities/easing/EasingEquationsParameters.h"
#include "kit/utilities/easing/MotionType.h"

namespace ZUtilities {

// An easing chosen in the editor: which equation, and the settings it reads. Embedded in the
// components and assets that animate something.
class EasingType {
public:
    MotionType Easing = MotionType::EaseIn;
    EasingEquationsParameters Parameters;

    EasingType();
    EasingType(MotionType easing, EasingEquationsParameters parameters);

    friend bool operator==(const EasingType&, const EasingType&) = default;
};

}  // namespace ZUtilities
