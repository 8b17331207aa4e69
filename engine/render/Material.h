#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// How a surface looks: a lit colour, opaque or alpha-blended. Equal materials draw in one batch.
struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Blend by color.a and draw after the opaque objects, without writing depth.
    bool transparent = false;

    bool operator==(const Material& other) const {
        return color.r == other.color.r && color.g == other.color.g && color.b == other.color.b &&
               color.a == other.color.a && transparent == other.transparent;
    }

    static const TypeInfo& typeInfo;
};

}  // namespace engine
