#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// The OpenGL 3.3 core backend. Needs the window's context current on this thread for its whole
// life; each mesh goes to the GPU once, on its first draw.
class GlRenderer : public Renderer {
public:
    // The renderer, or null with a one-line reason in `error` (no context, shaders refused).
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int width, int height) override;
    void DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) override;
    void DrawUi(const std::vector<UiQuad>& quads) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };

    GlRenderer() = default;
    bool Build(std::string& error);
    const GpuMesh& Upload(const Mesh& mesh);
    void DrawBatch(const engine::DrawBatch& batch);

    unsigned meshProgram_ = 0;
    unsigned uiProgram_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned uiVertexArray_ = 0;
    unsigned uiVertexBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
