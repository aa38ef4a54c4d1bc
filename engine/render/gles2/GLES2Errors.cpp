#include "engine/render/gles2/GLES2Errors.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine {

bool logGLErrors(const char* operation) {
    bool clean = true;
    // A context can hold several error flags; a lost context keeps answering, so stop after a few.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        log("OpenGL error 0x%04X after %s", error, operation);
        clean = false;
    }
    return clean;
}

}  // namespace engine
