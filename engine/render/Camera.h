#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// A perspective view from its object: looks along the object's forward (+Z), up is its +Y. The
// world is left-handed: +X is right on the screen.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // World to view space.
    Matrix4 ViewMatrix() const;
    // View to clip space for a viewport of `aspect` (width / height), OpenGL depth range -1..1.
    Matrix4 ProjectionMatrix(float aspect) const;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
