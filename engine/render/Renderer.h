#pragma once

#include "engine/render/DrawBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneView.h"
#include "engine/render/UiQuad.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A drawing backend. One frame is BeginFrame, DrawScene, then DrawUi (once, or in parts with
// DrawOverlay between them), EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame of `width` x `height` pixels; resets the stats.
    virtual void BeginFrame(int width, int height) = 0;
    // Clears to the view's colour and draws the batches (opaque ones first, then blended ones).
    virtual void DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) = 0;
    // Draws the quads over the scene, in order.
    virtual void DrawUi(std::span<const UiQuad> quads) = 0;
    // Draws batches over what is drawn so far, blended, without depth, through `view` (the UI's
    // screen-pixel view for effects under a canvas).
    virtual void DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches) = 0;
    virtual void EndFrame() = 0;
    // The frame just drawn (before it is shown), RGBA rows from the bottom; false if there is none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    const RenderStats& Stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
