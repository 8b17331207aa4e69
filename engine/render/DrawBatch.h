#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// How a batch's surfaces are shaded.
enum class BatchShading {
    Lit,    // the material's colour under the light and ambient
    Unlit,  // the material's colour times each copy's tint (params[i].a), no light: sprites, particles
    Ant,    // the ant mesh bent by each copy's pose (params[i].a and .b, see AntPose)
};

// Per-copy values a shading reads besides the model matrix.
struct InstanceParams {
    Vector4 a{1.0f};
    Vector4 b{0.0f};
};

// Every copy of one mesh with one material and shading in a frame: one instanced draw.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    Material material;
    std::vector<Matrix4> models;  // object to world, one per copy
    BatchShading shading = BatchShading::Lit;
    // Empty, or one per model.
    std::vector<InstanceParams> params;
};

}  // namespace engine
