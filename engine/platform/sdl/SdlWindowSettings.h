#pragma once

#include <string>

namespace engine {

// How the desktop window opens. Sizes are in window points; on a high-density display the
// drawable (and so Screen) is larger by the display's scale.
struct SdlWindowSettings {
    std::string title = "antswarm";
    int width = 540;   // points; a portrait phone by default
    int height = 960;  // points
    bool resizable = true;
    bool vsync = true;  // falls back to an unsynchronised swap where the driver refuses it
    // An OpenGL ES 3.0 context, as a phone and the browser's WebGL 2 have, instead of OpenGL 3.3
    // core: draws with the GLSL ES shaders (GlslDialect::Es) on the desktop.
    bool openGlEs = false;
};

}  // namespace engine
