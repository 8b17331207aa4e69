#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/UiOverlayCollector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class Runtime;

// Draws the scene through the first active camera and light, then the UI, at frame step 7, and
// hands the frame to `present` (the window's swap) when one is set.
class RenderSystem : public RuntimeSystem {
public:
    RenderSystem(Runtime& runtime, std::unique_ptr<Renderer> renderer);
    // Adds a render system drawing with `renderer` (a NullRenderer when null) to `runtime`.
    static RenderSystem& Install(Runtime& runtime, std::unique_ptr<Renderer> renderer = nullptr);

    void Draw() override;

    // Called after each frame is drawn and read back; shows it.
    void SetPresent(std::function<void()> present) { present_ = std::move(present); }
    // Keep a copy of every frame's pixels (read before it is shown), for screenshots.
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    // The last kept frame: RGBA rows from the bottom; empty until a frame was kept.
    const std::vector<std::uint8_t>& LastFrame() const { return lastFrame_; }
    int LastFrameWidth() const { return lastWidth_; }
    int LastFrameHeight() const { return lastHeight_; }

    Renderer& GetRenderer() { return *renderer_; }
    const RenderStats& Stats() const { return renderer_->Stats(); }

private:
    // What `camera` (none: the background only) and `light` (none: unlit defaults) say about
    // this frame.
    static SceneView CollectView(const Camera* camera, const DirectionalLight* light, float aspect);
    // The UI's quads with the effects that fly over it between its canvases.
    void DrawUi(const std::vector<UiQuad>& quads, const std::vector<UiOverlayCollector::Layer>& overlay,
                int width, int height);

    Runtime& runtime_;
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> present_;
    bool keepFrames_ = false;
    std::vector<std::uint8_t> lastFrame_;
    SceneRenderables scene_;          // kept from frame to frame, walked for when the scenes change
    std::vector<DrawBatch> batches_;  // kept from frame to frame for their room
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace engine
