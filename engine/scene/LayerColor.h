#pragma once
// A solid colour rectangle (by default the size of the window). Its own colour and opacity are
// the node's; drawn as one untextured quad.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    static LayerColor* create();  // opaque black
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;
};

}  // namespace engine
