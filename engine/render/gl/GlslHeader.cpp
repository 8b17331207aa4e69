#include "engine/render/gl/GlslHeader.h"

namespace engine {

GlslDialect BuildGlslDialect() {
#if defined(__EMSCRIPTEN__)
    return GlslDialect::Es;
#else
    return GlslDialect::Desktop;
#endif
}

const char* GlslHeader(GlslDialect dialect) {
    // ES has no default float precision in fragment shaders, and mediump there is as little as 16
    // bits on a phone: too coarse for world positions and the ground's noise. Highp is what the
    // desktop computes anyway, so both draw alike.
    if (dialect == GlslDialect::Es) return "#version 300 es\nprecision highp float;\n";
    return "#version 330 core\nprecision mediump float;\n";
}

}  // namespace engine
