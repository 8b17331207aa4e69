#pragma once

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Two layers (0 to 31), for the collision matrix in content.
struct LayerPair {
    int a = 0;
    int b = 0;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
