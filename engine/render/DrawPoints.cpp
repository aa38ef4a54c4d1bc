/*
 * Passes a point-drawing call on to the renderer unchanged, so callers need only its forward
 * declaration.
 */
#include "engine/render/DrawPoints.h"

#include "engine/render/Renderer.h"

namespace engine {

void drawPoints(Renderer& renderer, GLProgram& program, const float* xy, size_t count,
                const AffineTransform& nodeToWorld, BlendMode blend) {
    renderer.drawPoints(program, xy, count, nodeToWorld, blend);
}

}  // namespace engine
