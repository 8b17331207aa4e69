#pragma once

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
};

}  // namespace engine
