#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

// The GPU copies of textures, made on first use and remade when the texture's version changes.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the texture's GPU copy to texture unit `unit`, uploading it first when needed.
    void Bind(const Texture& texture, int unit = 0);

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
};

}  // namespace engine
