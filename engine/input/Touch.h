#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/MathTypes.h"

namespace engine {

// One finger on the screen during one frame.
struct Touch {
    int fingerId = 0;             // stays the same for the life of the touch
    Vector2 position{0.0f};       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition{0.0f};  // pixels moved since the previous frame; zero when it began
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
