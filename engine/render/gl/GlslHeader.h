#pragma once

namespace engine {

// The shading languages the GL backend compiles its shaders for. The bodies are written once, in
// the part both languages share; only the header in front of them differs.
enum class GlslDialect {
    Desktop,  // GLSL 3.30 core: the desktop's OpenGL 3.3 core context
    Es,       // GLSL ES 3.00: WebGL 2 in the browser, OpenGL ES 3 on a phone
};

// The dialect of this build's GL: ES under emscripten, the desktop's otherwise.
GlslDialect BuildGlslDialect();

// The version line and default precision that go before every shader body.
const char* GlslHeader(GlslDialect dialect);

}  // namespace engine
