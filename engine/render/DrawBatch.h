#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Every copy of one mesh with one material in a frame: one instanced draw.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    Material material;
    std::vector<Matrix4> models;  // object to world, one per copy
};

}  // namespace engine
