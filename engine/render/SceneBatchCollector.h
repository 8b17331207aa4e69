#pragma once

#include "engine/render/DrawBatch.h"

#include <vector>

namespace engine {

class Runtime;
struct SceneRenderables;

// Gathers what the scene's live renderers draw this frame into batches, one per mesh, material
// and shading, so that copies draw instanced:
//   MeshRenderer    Lit, its mesh and material
//   AntRenderer     Ant, the shared ant mesh; one batch per colour, each copy carrying its pose
//   SpriteRenderer  Unlit, the shared quad; one batch per texture (and blending), colour per copy
//   ParticleEffect  Unlit, every effect's particles in one blended batch, colour and fade per copy
//   TrailRenderer   Unlit, its own mesh, one batch each
class SceneBatchCollector {
public:
    static std::vector<DrawBatch> Collect(const Runtime& runtime);
    // The same from what a walk of the scene found already.
    static std::vector<DrawBatch> Collect(const SceneRenderables& scene);
};

}  // namespace engine
