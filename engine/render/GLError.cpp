/*
 * Passes the check to the current renderer; with none, it reports success.
 */
#include "engine/render/GLError.h"

#include "engine/render/Renderer.h"

namespace engine {

bool checkGLError(const char* operation) {
    Renderer* renderer = Renderer::current();
    return renderer ? renderer->checkErrors(operation) : true;
}

}  // namespace engine
