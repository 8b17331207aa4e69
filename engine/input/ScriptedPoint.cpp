/*
 * Builds normalised points by flagging them, and scales by the Screen size only in `ToPixels`: 0.5
 * of width 800 gives 400.
 */
#include "engine/input/ScriptedPoint.h"

#include "engine/platform/Screen.h"

namespace engine {

ScriptedPoint ScriptedPoint::Normalized(float u, float v) {
    ScriptedPoint point(u, v);
    point.normalized = true;
    return point;
}

Vector2 ScriptedPoint::ToPixels() const {
    if (!normalized) return value;
    return {value.x * static_cast<float>(Screen::Width()), value.y * static_cast<float>(Screen::Height())};
}

}  // namespace engine
