#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// A point on the screen in a script: pixels (origin bottom-left, y up), or a fraction of the screen
// (0..1 on each axis) that becomes pixels only when the event is delivered, so a script written for
// any screen works on the one the game runs on.
struct ScriptedPoint {
    Vector2 value{0.0f};
    bool normalized = false;

    ScriptedPoint() = default;
    // Pixels; implicit so that code can pass a Vector2.
    ScriptedPoint(Vector2 pixels) : value(pixels) {}  // NOLINT(google-explicit-constructor)
    ScriptedPoint(float x, float y) : value(x, y) {}

    // (u, v) of the screen: (0, 0) bottom-left, (1, 1) top-right.
    static ScriptedPoint Normalized(float u, float v);

    // Pixels on the screen as it is now (engine::Screen's size).
    Vector2 ToPixels() const;
};

}  // namespace engine
