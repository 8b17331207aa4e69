#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace engine {

class Graphic;

// Which UI graphics are under a screen point (pixels, origin bottom-left, y up), as the pointer
// sees them: topmost first, in the drawing order of UiDrawList, counting only graphics that take
// hits (see Graphic).
class UiHitTest {
public:
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
    // The topmost one, or none.
    static Graphic* Raycast(const Vector2& screenPoint);
    static bool IsOverUi(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

private:
    static std::vector<Graphic*> Hits(const Vector2& screenPoint, bool firstOnly);
};

}  // namespace engine
