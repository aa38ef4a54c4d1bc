#pragma once
// Pictures made in memory for tests that need a sprite of some size, and the quads a node tree
// draws, read through the null renderer.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace testkit {

// A sprite over a whole texture of one colour (white unless told otherwise).
inline engine::Sprite* solidSprite(int width, int height,
                                   const engine::Color4B& color = engine::Color4B(255, 255, 255, 255)) {
    engine::RefPtr<engine::Texture2D> texture(
        engine::Texture2D::createWithImage(engine::Image(width, height, color)));
    return engine::Sprite::createWithTexture(texture.get());
}

// The quads `root` and its children draw in one frame.
inline std::vector<engine::NullRenderer::DrawnQuad> drawnQuads(engine::Node& root) {
    engine::NullRenderer renderer;
    renderer.beginFrame(engine::Color4F());
    root.visit(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    return renderer.getQuads();
}

}  // namespace testkit
