#pragma once

// The OpenGL entry points for every file of the GL backend: OpenGL ES 3 (WebGL 2) in the browser,
// OpenGL 3.3 core on the desktop, where Linux's libGL exports the functions themselves (no loader).
// The backend keeps to what both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
