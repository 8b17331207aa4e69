#pragma once

#include "engine/render/UiQuad.h"

#include <vector>

namespace engine {

// Turns the UI's visible graphics, in drawing order, into quads for the renderer.
class UiQuadCollector {
public:
    static std::vector<UiQuad> Collect();
};

}  // namespace engine
