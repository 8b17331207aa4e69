#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

// What the camera and the light say about this frame.
struct SceneView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // where the light travels, unit length
    Color lightColor{0.0f, 0.0f, 0.0f, 1.0f};   // colour times intensity; black without a light
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};      // unlit scenes show their plain colours
};

}  // namespace engine
