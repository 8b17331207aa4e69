#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// What the UI tells a control about the primary pointer, in screen pixels (origin bottom-left,
// y up).
struct PointerEvent {
    Vector2 position{0.0f};       // where the pointer is now
    Vector2 pressPosition{0.0f};  // where the press began
    Vector2 delta{0.0f};          // moved since the previous frame
};

}  // namespace engine
