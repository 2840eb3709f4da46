#pragma once
// Puts a GL capability back as it was read with glIsEnabled or glGetBooleanv.

#include <epoxy/gl.h>

namespace engine::gl {

inline void setCapability(GLenum capability, GLboolean on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace engine::gl
