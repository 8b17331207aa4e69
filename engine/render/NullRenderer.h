#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing but counts as the GL backend would, for headless runs.
class NullRenderer : public Renderer {
public:
    void BeginFrame(int width, int height) override;
    void DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) override;
    void DrawUi(std::span<const UiQuad> quads) override;
    void DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches) override;
    void EndFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
};

}  // namespace engine
