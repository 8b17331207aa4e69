#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AntRenderer;
class BlobShadow;
class Camera;
class CreatureRenderer;
class DirectionalLight;
class MeshRenderer;
class ParticleEffect;
class Runtime;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;

// Everything in the loaded scenes that drawing looks at, found in one walk over the active objects
// (in scene order, as the runtime's searches find them). Enabled flags are left to the reader.
// Kept from frame to frame, the lists are walked for again only when the scenes have changed, and
// into the room they had.
struct SceneRenderables {
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<AntRenderer*> ants;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleEffect*> effects;
    std::vector<TrailRenderer*> trails;
    std::vector<TextMesh*> texts;
    // Particles and trails under a canvas: they move in the canvas's screen pixels and are drawn
    // over the UI (flying icons trailing sparkles), not in the scene.
    std::vector<ParticleEffect*> uiEffects;
    std::vector<TrailRenderer*> uiTrails;
    std::vector<CreatureRenderer*> creatures;
    std::vector<BlobShadow*> shadows;

    static SceneRenderables Find(const Runtime& runtime);
    // Brings the lists up to date with `runtime`'s scenes: nothing to do while they stay as they
    // were at the last walk; otherwise they are cleared and walked for again.
    void Update(const Runtime& runtime);

private:
    void Clear();

    const Runtime* walked_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace engine
