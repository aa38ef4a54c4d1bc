/*
 * Fills a layer's rectangle with one colour. The given colour is split, red, green and blue into
 * the node's colour and alpha into its opacity, and draw() joins them again each time, so later
 * changes to either show without any rebuilding.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 255));
}

LayerColor* LayerColor::create(const Color4B& color) {
    // The window size is read once, here; the layer does not follow later changes.
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 255), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init() fills the design area, so the requested size has to be set after it.
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (opacity <= 0.0f)
        return;
    const Size& size = getContentSize();
    // Premultiplied: a channel of 200 at opacity 0.5 becomes about 100.
    const Color4B color = premultipliedColor(getColor(), opacity);
    auto corner = [&](float x, float y) {
        return QuadVertex{nodeToWorld.apply(Point(x, y)), color, 0.0f, 0.0f};
    };
    // The corners follow Quad's member order: bottom left, bottom right, top left, top right. Each
    // is transformed by itself, so a rotated layer draws correctly.
    const Quad quad{corner(0, 0), corner(size.width, 0), corner(0, size.height),
                    corner(size.width, size.height)};
    renderer.drawQuad(nullptr, quad, BlendMode::Premultiplied);  // no texture: plain colour
}

}  // namespace engine
