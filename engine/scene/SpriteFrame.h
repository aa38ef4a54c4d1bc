#pragma once
// A named picture inside a texture: its rectangle, whether it is stored turned, and where the
// trimmed rectangle sits inside the untrimmed picture.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
  public:
    // `rect`: texture pixels, top-left origin, unrotated size. `offset`: centre of the trimmed rect
    // relative to the untrimmed centre, y up. `originalSize`: the untrimmed size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    // The whole texture, untrimmed.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
              const Size& originalSize);
    SpriteFrame() = default;
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

  private:
    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

}  // namespace engine
