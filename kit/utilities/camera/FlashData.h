#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// One screen flash: the overlay fades in to `Power` over ShowDuration, stays VisibleDuration, and
// fades out over HideDuration (seconds). Only the red, green and blue of `Color` are used; the
// opacity comes from `Power` (0 ... 1).
struct FlashData {
    engine::Color Color = engine::Color::white;
    float Power = 1.0f;
    float ShowDuration = 0.0f;
    float VisibleDuration = 0.0f;
    float HideDuration = 0.0f;

    static const engine::TypeInfo& typeInfo;
};

}  // namespace ZUtilities
