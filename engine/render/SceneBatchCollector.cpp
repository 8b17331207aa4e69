#include "engine/render/SceneBatchCollector.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
DrawBatch& BatchFor(std::vector<DrawBatch>& batches, const std::shared_ptr<const Mesh>& mesh,
                    const Material& material, BatchShading shading) {
    for (DrawBatch& candidate : batches) {
        if (candidate.mesh == mesh && candidate.shading == shading && candidate.material == material) {
            return candidate;
        }
    }
    return batches.emplace_back(DrawBatch{mesh, material, {}, shading, {}});
}
}  // namespace

std::vector<DrawBatch> SceneBatchCollector::Collect(const Runtime& runtime) {
    std::vector<DrawBatch> batches;
    for (const MeshRenderer* renderer : runtime.FindAll<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        DrawBatch& batch = BatchFor(batches, renderer->DrawnMesh(), renderer->material, BatchShading::Lit);
        batch.models.push_back(renderer->GetTransform()->LocalToWorldMatrix());
    }
    return batches;
}

}  // namespace engine
