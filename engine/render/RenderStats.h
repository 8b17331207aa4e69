#pragma once

#include <cstddef>

namespace engine {

// What the last frame cost the renderer.
struct RenderStats {
    std::size_t drawCalls = 0;  // scene and UI draws issued
    std::size_t instances = 0;  // scene objects drawn
    std::size_t uiQuads = 0;
};

}  // namespace engine
