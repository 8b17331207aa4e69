#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/DrawBatch.h"

#include <vector>

namespace engine {

class TextDrawer;
class TextMesh;

// Turns the scene's live world texts into blended batches of the scene pass, laid out from the
// UI's glyph atlas: one batch per text and colour, tinted per copy.
class WorldTextCollector {
public:
    // Appends the batches of `texts` seen from a camera turned `cameraRotation`.
    static void Collect(const std::vector<TextMesh*>& texts, const Quaternion& cameraRotation,
                        TextDrawer& drawer, std::vector<DrawBatch>& batches);
};

}  // namespace engine
