/*
 * Forwards each frame's draws to a scene pass and a UI pass, which share one texture cache and one
 * set of counters. BeginFrame comes first, since it clears the counters and sets the viewport and
 * the size that DrawUi and ReadPixels go by.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>

namespace engine {

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error, GlslDialect dialect) {
    // Without a current context glGetString returns null.
    const GLubyte* version = glGetString(GL_VERSION);
    if (version == nullptr) {
        error = "no OpenGL context is current; open the window first";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // The scene's shaders build first; when they fail the UI's are not tried, so `error` keeps the
    // first reason.
    if (!renderer->scene_.Build(dialect, error) || !renderer->ui_.Build(dialect, error)) return nullptr;
    return renderer;
}

void GlRenderer::BeginFrame(int width, int height) {
    stats_ = {};
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    glViewport(0, 0, width_, height_);
}

void GlRenderer::DrawScene(const SceneView& view, const std::vector<DrawBatch>& batches) {
    scene_.Draw(view, batches, stats_);
}

void GlRenderer::DrawUi(std::span<const UiQuad> quads) {
    ui_.Draw(quads, width_, height_, textures_, stats_);
}

void GlRenderer::DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches) {
    scene_.DrawOverlay(view, batches, stats_);
}

void GlRenderer::EndFrame() { glFlush(); }

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (width_ < 1 || height_ < 1) return false;
    width = width_;
    height = height_;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Drains errors left by earlier calls, so the check after the read tells of the read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows are packed without padding, the bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
