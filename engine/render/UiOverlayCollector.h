#pragma once

#include "engine/render/DrawBatch.h"
#include "engine/render/SceneView.h"

#include <vector>

namespace engine {

struct SceneRenderables;

// Particles and trails under a canvas (a flying icon's trail and sparkles) move in the canvas's
// screen pixels and draw over the UI rather than in the scene. Each draws just below the UI of
// its own canvas's sorting order: over every lower canvas (the HUD it flies across), under the
// icons of its own canvas (the icon it trails).
class UiOverlayCollector {
public:
    struct Layer {
        int sortingOrder = 0;
        std::vector<DrawBatch> batches;
    };

    // The layers of this frame, lowest sorting order first; empty when nothing draws over the UI.
    static std::vector<Layer> Collect(const SceneRenderables& scene);
    // The view that draws screen pixels as they are, for a screen of `width` x `height`.
    static SceneView ScreenView(int width, int height);
};

}  // namespace engine
