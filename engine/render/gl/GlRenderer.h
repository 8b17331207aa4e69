#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The OpenGL backend (3.3 core on the desktop, WebGL 2 in the browser): the scene pass, then the
// UI pass over it. Needs the window's (or the canvas's) context current on this thread for its
// whole life.
class GlRenderer : public Renderer {
public:
    // The renderer, or null with a one-line reason in `error` (no context, shaders refused). Its
    // shaders are written for the current context's language: the build's own by default, or
    // GLSL ES on the desktop's OpenGL ES context (SdlWindowSettings::openGlEs).
    static std::unique_ptr<GlRenderer> Create(std::string& error, GlslDialect dialect = BuildGlslDialect());
    ~GlRenderer() override = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int width, int height) override;
    void DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) override;
    void DrawUi(std::span<const UiQuad> quads) override;
    void DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    GlRenderer() = default;

    GlTextureCache textures_;
    GlScenePass scene_{textures_};
    GlUiPass ui_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
