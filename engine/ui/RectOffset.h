#pragma once

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Inner margins of a box, in canvas units: how far its content stays from each edge.
struct RectOffset {
    static const TypeInfo& typeInfo;

    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
