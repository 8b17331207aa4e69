#pragma once

#include "engine/render/DrawBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneView.h"
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws the scene's batches, each one instanced draw: opaque ones first, then blended ones over
// them without writing depth. Each mesh goes to the GPU once, on its first draw.
class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Build(std::string& error);
    void Draw(const SceneView& view, const std::vector<DrawBatch>& batches, RenderStats& stats);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    void DrawBatch(const engine::DrawBatch& batch, RenderStats& stats);

    GlProgram litProgram_;
    unsigned instanceBuffer_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
