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
    Unlit,  // the material's colour times each copy's tint (params[i].a), no light: sprites, particles,
            // trails
    Ant,    // the ant mesh bent by each copy's pose (params[i].a and .b, see AntMesh), lit
    Shadow, // a soft dark blob, the unit quad laid on the ground by each copy's model; blended
            // over the solid surfaces before anything else blended
};

// Per-copy values a shading reads besides the model matrix:
//   Lit    none.
//   Unlit  a = tint (r, g, b, a), times the material's colour; b.x = how far the alpha fades
//          towards the mesh's uv.x = 0 end (0 not at all .. 1 to nothing there: a trail's tail).
//   Ant    a = (runPhase wrapped into 0..2 pi, runAmount, strike, nibble),
//          b = (hitFlash, death, scale, sink): the AntPose as AntMesh::Pack packs it.
//   Shadow a.x = darkness of the middle, 0..1; for a box footprint a.y = how far its edge fades
//          out, a.z and a.w = its half width and half length, in metres (a.y = 0: round).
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
    // One per model, or empty: every copy then gets InstanceParams{} (a white tint; not a pose,
    // so ant batches always carry theirs).
    std::vector<InstanceParams> params;
};

}  // namespace engine
