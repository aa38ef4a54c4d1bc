#pragma once
// Point-array drawing for custom nodes (the liquid faucets): what a node's draw() calls instead of
// touching GL itself.
#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Quad.h"

namespace engine {

class GLProgram;
class Renderer;

// Draws `count` points (x, y float pairs, client memory, no copy) with `program`:
// no array buffer bound, blend SRC_ALPHA / ONE_MINUS_SRC_ALPHA, program used with its
// "u_MVPMatrix" = projection x nodeToWorld, attribute 0 = the positions (2 floats, stride 0),
// GL_POINTS from 0 to count. One draw call in the renderer's statistics, even when count is 0.
// The point size is the program's (gl_PointSize). GL errors are logged.
void drawPoints(Renderer& renderer, GLProgram& program, const float* xy, size_t count,
                const AffineTransform& nodeToWorld, BlendMode blend = BlendMode::Straight);

}  // namespace engine
