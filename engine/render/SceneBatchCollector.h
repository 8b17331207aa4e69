#pragma once

#include "engine/render/DrawBatch.h"

#include <vector>

namespace engine {

class Runtime;

// Gathers what the scene's live renderers draw this frame into batches, one per mesh, material
// and shading, so that copies draw instanced.
class SceneBatchCollector {
public:
    static std::vector<DrawBatch> Collect(const Runtime& runtime);
};

}  // namespace engine
