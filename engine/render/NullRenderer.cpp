/*
 * Keeps the draw statistics of a frame without producing pixels. BeginFrame zeroes them, and the
 * scene, overlay and UI calls add to the same totals until the next BeginFrame.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(int, int) { stats_ = {}; }

void NullRenderer::DrawScene(const SceneView&, const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& batch : batches) {
        if (batch.models.empty()) continue;
        ++stats_.drawCalls;
        stats_.instances += batch.models.size();
    }
}

void NullRenderer::DrawOverlay(const SceneView& view, const std::vector<DrawBatch>& batches) {
    DrawScene(view, batches);
}

void NullRenderer::DrawUi(std::span<const UiQuad> quads) {
    stats_.uiQuads += quads.size();
    // As the GL backend: one draw per run of quads sharing a clip.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // Only neighbours are compared, so quads that draw as A, A, B, A count three draws.
        if (i == 0 || !quads[i].DrawsWith(quads[i - 1])) ++stats_.drawCalls;
    }
}

bool NullRenderer::ReadPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }

}  // namespace engine
