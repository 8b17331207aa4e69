#pragma once

#include "engine/render/DrawBatch.h"

#include <vector>

namespace engine {

class ParticleEffect;
class Runtime;
class TrailRenderer;
struct SceneRenderables;

// Gathers what the scene's live renderers draw this frame into batches, one per mesh, material
// and shading, so that copies draw instanced:
//   MeshRenderer    Lit, its mesh and material
//   AntRenderer     Ant, the shared ant mesh; one batch per colour, each copy carrying its pose
//   SpriteRenderer  Unlit, the shared quad; one batch per texture (and blending), colour per copy
//   ParticleEffect  Unlit, every effect's particles in one blended batch, colour and fade per copy
//   TrailRenderer   Unlit, its own mesh, one batch each
//   CreatureRenderer  Ant, its shape's mesh; one batch per shape and colour, each copy posed
//   BlobShadow      Shadow, the shared ground quad; one blended batch, darkness per copy
class SceneBatchCollector {
public:
    static std::vector<DrawBatch> Collect(const Runtime& runtime);
    // The same from what a walk of the scene found already.
    static std::vector<DrawBatch> Collect(const SceneRenderables& scene);
    // The same into `into`, reusing the batches it holds from the frame before and their room, so
    // that a steady scene allocates nothing per frame.
    static void Collect(const SceneRenderables& scene, std::vector<DrawBatch>& into);
    // Only the particles and trails of these, as Collect batches them.
    static std::vector<DrawBatch> CollectEffects(const std::vector<ParticleEffect*>& effects,
                                                 const std::vector<TrailRenderer*>& trails);
};

}  // namespace engine
