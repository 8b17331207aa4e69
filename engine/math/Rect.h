#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size, in whatever units its owner uses (pixels for
// the screen, canvas units for UI). The minimum edge is inside, the maximum edge is not, so
// rectangles that share an edge never both contain a point. A negative size contains nothing.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect FromPositionSize(const Vector2& position, const Vector2& size) {
        return Rect{position.x, position.y, size.x, size.y};
    }

    constexpr Vector2 Min() const { return Vector2(x, y); }
    constexpr Vector2 Max() const { return Vector2(x + width, y + height); }
    constexpr Vector2 Position() const { return Vector2(x, y); }
    constexpr Vector2 Size() const { return Vector2(width, height); }
    constexpr Vector2 Center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }

    constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // Whether the two share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < x + width && other.x + other.width > x && other.y < y + height &&
               other.y + other.height > y;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
