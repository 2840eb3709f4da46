// GL declarations for Dear ImGui's OpenGL 3 backend: libepoxy's, which cover GL and GLES.
#pragma once
#include <epoxy/gl.h>
// GLES has no polygon mode; without the define the backend neither saves nor restores it.
#undef GL_POLYGON_MODE
