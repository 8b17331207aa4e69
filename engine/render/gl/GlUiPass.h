#pragma once

#include "engine/render/RenderStats.h"
#include "engine/render/UiQuad.h"
#include "engine/render/gl/GlProgram.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class GlTextureCache;

// Draws the UI's quads over the scene in their order: one draw per run of quads that share a
// clip and a texture.
class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Build(GlslDialect dialect, std::string& error);
    void Draw(std::span<const UiQuad> quads, int width, int height, GlTextureCache& textures,
              RenderStats& stats);

private:
    void ApplyClip(const UiQuad& quad) const;

    GlProgram program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
};

}  // namespace engine
