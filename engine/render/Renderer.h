#pragma once

#include "engine/render/DrawBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneView.h"
#include "engine/render/UiQuad.h"

#include <cstdint>
#include <vector>

namespace engine {

// A drawing backend. One frame is BeginFrame, DrawScene, DrawUi, EndFrame, in that order.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame of `width` x `height` pixels; resets the stats.
    virtual void BeginFrame(int width, int height) = 0;
    // Clears to the view's colour and draws the batches (opaque ones first, then blended ones).
    virtual void DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) = 0;
    // Draws the quads over the scene, in order.
    virtual void DrawUi(const std::vector<UiQuad>& quads) = 0;
    virtual void EndFrame() = 0;
    // The frame just drawn (before it is shown), RGBA rows from the bottom; false if there is none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    const RenderStats& Stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
