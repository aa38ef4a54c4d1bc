/*
 * Turns a texture, a rectangle in it and a trim offset into one tinted quad per draw. The
 * factories and init methods all end in setTexture() and setTextureRect(), which fill the fields
 * that draw() reads; a sprite frame is copied into those fields and not kept. Content size is the
 * untrimmed picture, while the quad covers just the trimmed part inside it. Flips, turned storage
 * and the placeholder are resolved in draw(), so the stored rectangle stays as it was given.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(filename)) {
        sprite->autorelease();
        return sprite;
    }
    // A failed init has not reached autorelease(), so the sprite is deleted directly here.
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    // "#hero.png" looks up the frame "hero.png" in the frame cache; a name without the mark goes
    // to the texture cache as a file.
    if (!filename.empty() && filename[0] == '#') {
        return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(filename.substr(1)));
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init())
        return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init())
        return false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

Sprite::~Sprite() = default;

// Rectangle and content size stay as they were, so a texture with another layout needs
// setTextureRect() as well.
void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    setTexture(frame->getTexture());
    // This call centres the offset as if the trim were even, so the frame's own offset has to be
    // written after it.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // The trimmed rectangle sits at the untrimmed centre, moved by the frame's offset (y up).
    const Size& original = frame->getOriginalSize();
    const Size& trimmed = frame->getRect().size;
    // With an original of 100x80, a trimmed 60x40 and an offset of (5, -10), the bottom-left
    // corner lands at (20 + 5, 20 - 10) = (25, 10).
    m_offsetPosition = Point((original.width - trimmed.width) * 0.5f + frame->getOffset().x,
                             (original.height - trimmed.height) * 0.5f + frame->getOffset().y);
}

void Sprite::setDisplayFrameWithName(const std::string& frameName) {
    setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
}

SpriteFrame* Sprite::displayFrame() const {
    if (!m_texture)
        return nullptr;
    const Size& content = getContentSize();
    // Reverses the sum in setDisplayFrame(): a corner at x 25 with 100 untrimmed and 60 trimmed
    // gives back 25 - 20 = 5.
    const Point offset(m_offsetPosition.x - (content.width - m_rect.size.width) * 0.5f,
                       m_offsetPosition.y - (content.height - m_rect.size.height) * 0.5f);
    return SpriteFrame::create(m_texture.get(), m_rect, m_rectRotated, offset, content);
}

// Offset and untrimmed size are not compared, so two frames that differ in these alone count as
// the same one.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    m_offsetPosition = Point((untrimmedSize.width - rect.size.width) * 0.5f,
                             (untrimmedSize.height - rect.size.height) * 0.5f);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!m_texture || opacity <= 0.0f)
        return;
    const float texWide = static_cast<float>(m_texture->getPixelsWide());
    const float texHigh = static_cast<float>(m_texture->getPixelsHigh());
    // Both sizes are divisors for the texture coordinates below.
    if (texWide <= 0 || texHigh <= 0)
        return;

    const Size& content = getContentSize();
    float x0 = m_offsetPosition.x;
    float y0 = m_offsetPosition.y;
    float x1 = x0 + m_rect.size.width;
    float y1 = y0 + m_rect.size.height;
    Rect region = m_rect;
    bool rotated = m_rectRotated;
    if (m_texture->isPlaceholder()) {
        // Whatever was asked of a missing picture, show the whole checker over the content.
        x0 = y0 = 0.0f;
        x1 = content.width;
        y1 = content.height;
        region = Rect(0, 0, texWide, texHigh);
        rotated = false;
    }
    // A flip mirrors the quad inside the content area (and swaps texture corners below).
    if (m_flipX) {
        // The new left edge needs the old right one, so it is worked out before x1 is overwritten.
        // In a content width of 100, a quad from 10 to 70 becomes 30 to 90.
        const float mirroredLeft = content.width - x1;
        x1 = content.width - x0;
        x0 = mirroredLeft;
    }
    if (m_flipY) {
        const float mirroredBottom = content.height - y1;
        y1 = content.height - y0;
        y0 = mirroredBottom;
    }

    // Texture coordinates of the picture's corners (v down; a turned picture is stored clockwise).
    const float left = region.origin.x / texWide;
    const float top = region.origin.y / texHigh;
    // A turned picture takes its height across and its width down: 60x40 stored turned covers 40
    // by 60 texture pixels.
    const float right = (region.origin.x + (rotated ? region.size.height : region.size.width)) / texWide;
    const float bottom = (region.origin.y + (rotated ? region.size.width : region.size.height)) / texHigh;
    struct UV {
        float u, v;
    };
    UV bl{left, bottom}, br{right, bottom}, tl{left, top}, tr{right, top};
    // Turning clockwise carries the picture's bottom-left corner to the region's top-left and its
    // top-left corner to the region's top-right; the other two follow round.
    if (rotated) {
        bl = {left, top};
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    }
    // The swaps come after the turn, when the corners are named as the picture is seen, so a flip
    // works alike for turned and unturned storage. Moving the quad alone would shift a trimmed
    // picture without mirroring it.
    if (m_flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (m_flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    const Color4B color = premultipliedColor(m_color, opacity);
    Quad quad;
    // y0 is the lower edge in node space, where y runs up, and takes the larger v because texture
    // rows run down.
    quad.bl = {nodeToWorld.apply(Point(x0, y0)), color, bl.u, bl.v};
    quad.br = {nodeToWorld.apply(Point(x1, y0)), color, br.u, br.v};
    quad.tl = {nodeToWorld.apply(Point(x0, y1)), color, tl.u, tl.v};
    quad.tr = {nodeToWorld.apply(Point(x1, y1)), color, tr.u, tr.v};
    renderer.drawQuad(m_texture.get(), quad, m_blend);
}

}  // namespace engine
