/*
 * Keeps one GL texture for each texture id, created the first time it is bound, and sends the
 * pixels again only when the version differs from the one last sent.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Texture.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
}

void GlTextureCache::Bind(const Texture& texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A new entry has id 0, which glGenTextures never returns, so 0 means no GL texture exists
    // yet.
    GpuTexture& gpu = textures_[texture.Id()];
    if (gpu.id == 0) {
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
    }
    if (gpu.version == texture.Version()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With no pixels, the null pointer reserves storage of this size and leaves its contents
    // undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().empty() ? nullptr : texture.Pixels().data());
    gpu.version = texture.Version();
}

}  // namespace engine
