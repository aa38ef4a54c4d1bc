#pragma once
// A textured quad node: a picture file, a texture rectangle or a sprite frame.
// Content size = the frame's untrimmed size; colour and displayed opacity tint the quad.
#include <string>

#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
  public:
    static Sprite* create();  // no texture: draws nothing until given one
    // A picture file, or "#name" for a frame of the sprite-frame cache. Missing: placeholder + log line.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    ~Sprite() override;

    // Shows another frame (texture, rectangle, trim offset and content size follow it). Null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    void setDisplayFrameWithName(const std::string& frameName);
    // A frame built from the current texture and rectangle.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // Rectangle in texture pixels (top-left origin); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    const Point& getOffsetPosition() const { return m_offsetPosition; }

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

    Sprite() = default;

  protected:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated = false;
    // Bottom-left of the trimmed rectangle inside the content (untrimmed) area, y up.
    Point m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Premultiplied;
};

}  // namespace engine
