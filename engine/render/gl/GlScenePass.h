#pragma once

#include "engine/render/DrawBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneView.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws the scene's batches, each one instanced draw with the program of its shading: opaque ones
// first, then blended ones over them without writing depth. A mesh goes to the GPU on its first
// draw and leaves it as soon as the mesh itself is gone, or once it has not been drawn for
// kIdleFramesBeforeFree frames, so meshes made every frame (trails) or whenever a shape changes do
// not pile up on the GPU. A mesh that is not valid is refused once, with a log line, and never drawn.
class GlScenePass {
public:
    static constexpr std::uint64_t kIdleFramesBeforeFree = 120;

    explicit GlScenePass(GlTextureCache& textures) : textures_(textures) {}
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Build(GlslDialect dialect, std::string& error);
    void Draw(const SceneView& view, const std::vector<DrawBatch>& batches, RenderStats& stats);
    // Draws every batch blended over the frame as it stands: no clearing, no depth.
    void DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches, RenderStats& stats);

    // Meshes the pass holds GPU copies of (or remembers as refused).
    std::size_t CachedMeshCount() const { return meshes_.size(); }
    // Meshes sent to the GPU since the pass was built: a mesh drawn every frame is sent once.
    std::size_t UploadCount() const { return uploads_; }

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        bool refused = false;
        std::weak_ptr<const Mesh> source;
        std::uint64_t lastDrawnFrame = 0;
    };

    const GpuMesh& Prepare(const std::shared_ptr<const Mesh>& mesh);
    GpuMesh Upload(const Mesh& mesh);
    void FreeIdle();
    static void Free(GpuMesh& gpu);
    GlProgram& ProgramFor(BatchShading shading);
    void SetFrameUniforms(const SceneView& view);
    void DrawBatch(const engine::DrawBatch& batch, RenderStats& stats);
    // A soft dark blob on the ground under each copy of the ant batch whose copies are bound.
    void DrawAntShadows(std::size_t copies, bool blended);

    GlProgram litProgram_;
    GlProgram unlitProgram_;
    GlProgram antProgram_;
    GlProgram shadowProgram_;   // the ants' blobs, from their batch's copies
    GlProgram blobProgram_;     // the BlobShadow batch
    bool drawShadows_ = false;  // only where depth hides the blobs under what stands on them
    const GlProgram* current_ = nullptr;
    unsigned modelBuffer_ = 0;
    unsigned paramBuffer_ = 0;
    GlTextureCache& textures_;  // shared with the UI, so a texture is uploaded once
    Texture white_;             // what untextured materials sample
    std::vector<InstanceParams> defaultParams_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::uint64_t frame_ = 0;
    std::size_t uploads_ = 0;
};

}  // namespace engine
