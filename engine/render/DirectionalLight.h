#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Sunlight shining along its object's forward (+Z). The first active one lights the scene.
class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;  // multiplier on color
    // Light every surface gets whatever way it faces.
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};

    static const TypeInfo& typeInfo;
};

}  // namespace engine
