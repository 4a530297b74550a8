#pragma once

#ifdef __EMSCRIPTEN__
// OpenGL ES 3.0, which the browser maps onto WebGL2.
#include <GLES3/gl3.h>
#else
// OpenGL 3.3 core entry points, linked directly from the system's libGL.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
