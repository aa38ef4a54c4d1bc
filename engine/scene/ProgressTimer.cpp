/*
 * Draws the part of a sprite that a percentage uncovers, by building its own quads instead of
 * drawing the sprite as a node. draw picks the bar or the radial path; both ask mappingOf where
 * the picture lies in content space and how its points map to the texture, cut a shape out of that
 * area, and give each vertex the texture coordinates of its own position. The picture is therefore
 * cropped and never squeezed. Percentage, midpoint and change rate are clamped in their setters,
 * and the drawing code relies on those ranges.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

Point clampUnit(const Point& p) {
    return Point(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

// Where the sprite's picture lies in its content space, and the texture coordinates of its corners;
// any point inside maps to texture coordinates affinely (this also covers frames stored turned).
struct PictureMapping {
    Rect area;
    float u[4], v[4];  // bl, br, tl, tr

    void uvAt(const Point& p, float& outU, float& outV) const {
        // A picture without width or height yields 0 here instead of a division by zero.
        const float s = area.size.width > 0 ? (p.x - area.origin.x) / area.size.width : 0.0f;
        const float t = area.size.height > 0 ? (p.y - area.origin.y) / area.size.height : 0.0f;
        // Interpolates along the bottom and top edges first, then between them by height. No edge
        // is assumed to run along a texture axis, which is what lets turned frames work.
        const float bottomU = u[0] + (u[1] - u[0]) * s, topU = u[2] + (u[3] - u[2]) * s;
        const float bottomV = v[0] + (v[1] - v[0]) * s, topV = v[2] + (v[3] - v[2]) * s;
        outU = bottomU + (topU - bottomU) * t;
        outV = bottomV + (topV - bottomV) * t;
    }
};

bool mappingOf(const Sprite& sprite, PictureMapping& m) {
    const Texture2D* texture = sprite.getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
        return false;
    const float texWide = static_cast<float>(texture->getPixelsWide());
    const float texHigh = static_cast<float>(texture->getPixelsHigh());
    Rect region = sprite.getTextureRect();
    bool rotated = sprite.isTextureRectRotated();
    m.area = Rect(sprite.getOffsetPosition().x, sprite.getOffsetPosition().y, region.size.width,
                  region.size.height);
    // A placeholder does not have the real picture's layout, so its whole surface is stretched
    // over the full content size and the frame's region, offset and turn are ignored.
    if (texture->isPlaceholder()) {
        m.area = Rect(0, 0, sprite.getContentSize().width, sprite.getContentSize().height);
        region = Rect(0, 0, texWide, texHigh);
        rotated = false;
    }
    const float left = region.origin.x / texWide;
    const float top = region.origin.y / texHigh;
    // The region size is that of the upright picture, so a turned frame swaps the two sides in the
    // texture: a 20 x 10 picture takes 10 texels across and 20 down.
    const float right = (region.origin.x + (rotated ? region.size.height : region.size.width)) / texWide;
    const float bottom = (region.origin.y + (rotated ? region.size.width : region.size.height)) / texHigh;
    if (rotated) {
        // The turned frame lies on its side: the picture's bottom edge runs down the left side of
        // the region and its top edge down the right side.
        const float u[4] = {left, left, right, right}, v[4] = {top, bottom, top, bottom};
        std::copy(u, u + 4, m.u);
        std::copy(v, v + 4, m.v);
    } else {
        // Texture v grows downwards while content y grows upwards, so the bottom corners take the
        // larger v.
        const float u[4] = {left, right, left, right}, v[4] = {bottom, bottom, top, top};
        std::copy(u, u + 4, m.u);
        std::copy(v, v + 4, m.v);
    }
    return true;
}

QuadVertex vertexAt(const PictureMapping& m, const AffineTransform& nodeToWorld, const Point& p,
                    const Color4B& color) {
    QuadVertex vertex;
    vertex.position = nodeToWorld.apply(p);
    vertex.color = color;
    m.uvAt(p, vertex.u, vertex.v);
    return vertex;
}

// Clockwise angle (degrees, 0..360) of a direction from twelve o'clock.
float clockAngle(const Point& d) {
    // Swapping the usual atan2 arguments puts zero at the top and makes angles grow clockwise: (1,
    // 0) gives 90, and (-1, 0) gives -90, which becomes 270.
    float degrees = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// Where the ray from `c` (inside `r`) at the clock angle leaves the rectangle.
Point rayExit(const Rect& r, const Point& c, float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float dx = std::sin(radians), dy = std::cos(radians);
    // Takes the nearest side the ray heads for. Sides almost parallel to the ray are skipped to
    // avoid dividing by nearly zero, and one test applies at any angle, so the start value is
    // replaced. In a 100 x 50 rectangle with c at (50, 25), 90 degrees gives t = 50 and the exit
    // (100, 25).
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (r.getMaxX() - c.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, (r.getMinX() - c.x) / dx);
    if (dy > 1e-6f)
        t = std::min(t, (r.getMaxY() - c.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, (r.getMinY() - c.y) / dy);
    return Point(c.x + dx * t, c.y + dy * t);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite)
        m_sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite)
        return;
    // Retained before the old sprite is released, in case the old one was all that kept the new
    // one alive.
    if (sprite)
        sprite->retain();
    if (m_sprite)
        m_sprite->release();
    m_sprite = sprite;
    // The size is copied only here, so a sprite resized later needs another size update on this
    // node. A null sprite leaves the node empty.
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    m_barChangeRate = clampUnit(rate);
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN would pass through the clamp, so non-finite input becomes 0; that includes positive
    // infinity, which does not become 100.
    m_percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

Rect ProgressTimer::barRect() const {
    const Size& size = getContentSize();
    const float alpha = m_percentage / 100.0f;
    // At 25 percent with rate (1, 0), midpoint x 0.5 and a width of 200, fx is 0.25 and x0 is
    // 0.375, so the bar spans 75 to 125. fy stays 1, which keeps the full height.
    const float fx = 1.0f - m_barChangeRate.x * (1.0f - alpha);
    const float fy = 1.0f - m_barChangeRate.y * (1.0f - alpha);
    // The shown interval [m - m f, m + (1 - m) f] keeps the midpoint's place as it grows.
    const float x0 = m_midpoint.x * (1.0f - fx);
    const float y0 = m_midpoint.y * (1.0f - fy);
    return Rect(x0 * size.width, y0 * size.height, fx * size.width, fy * size.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    // Zero percent shows nothing, even for change rates below 1, where barRect still returns a
    // visible area.
    if (!m_sprite || m_percentage <= 0.0f)
        return;
    const float shownOpacity = opacity * (m_sprite->getOpacity() / 255.0f);
    if (shownOpacity <= 0.0f)
        return;
    if (m_type == ProgressTimerType::Bar) {
        drawBar(renderer, nodeToWorld, shownOpacity);
    } else {
        drawRadial(renderer, nodeToWorld, shownOpacity);
    }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    PictureMapping mapping;
    if (!mappingOf(*m_sprite, mapping))
        return;
    const Rect bar = barRect();
    // The bar is measured over the whole content, but the picture may fill only part of it. With
    // the picture at 20..80 and the bar at 0..50, 20..50 is drawn; a bar that has not reached the
    // picture draws nothing.
    const float x0 = std::max(bar.getMinX(), mapping.area.getMinX());
    const float x1 = std::min(bar.getMaxX(), mapping.area.getMaxX());
    const float y0 = std::max(bar.getMinY(), mapping.area.getMinY());
    const float y1 = std::min(bar.getMaxY(), mapping.area.getMaxY());
    if (x1 <= x0 || y1 <= y0)
        return;
    const Color4B color = premultipliedColor(m_sprite->getColor(), opacity);
    Quad quad;
    quad.bl = vertexAt(mapping, nodeToWorld, Point(x0, y0), color);
    quad.br = vertexAt(mapping, nodeToWorld, Point(x1, y0), color);
    quad.tl = vertexAt(mapping, nodeToWorld, Point(x0, y1), color);
    quad.tr = vertexAt(mapping, nodeToWorld, Point(x1, y1), color);
    renderer.drawQuad(m_sprite->getTexture(), quad, m_sprite->getBlendMode());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    PictureMapping mapping;
    if (!mappingOf(*m_sprite, mapping))
        return;
    const Rect& area = mapping.area;
    // Has to precede the clamps below, which need a lower bound no greater than the upper one.
    if (area.size.width <= 0 || area.size.height <= 0)
        return;
    const Size& size = getContentSize();
    // rayExit expects its start inside the rectangle, so a midpoint outside the picture moves to
    // its nearest edge.
    const Point centre(std::clamp(m_midpoint.x * size.width, area.getMinX(), area.getMaxX()),
                       std::clamp(m_midpoint.y * size.height, area.getMinY(), area.getMaxY()));
    const float sweep = m_percentage * 3.6f;
    // A reversed sweep is the clockwise one mirrored about the vertical through the centre.
    auto toClock = [&](const Point& p) { return m_reverseDirection ? Point(2.0f * centre.x - p.x, p.y) : p; };
    // The mirrored area still contains the centre: with the picture at 20..100 and the centre at
    // 50, it spans 0..80.
    const Rect clockArea = m_reverseDirection ? Rect(2.0f * centre.x - area.getMaxX(), area.getMinY(),
                                                     area.size.width, area.size.height)
                                              : area;

    // The outline of the swept part: the exit of the start ray, the corners passed, the end ray's exit.
    struct Corner {
        float angle;
        Point point;
    };
    std::vector<Corner> corners;
    for (const Point& p :
         {Point(clockArea.getMinX(), clockArea.getMinY()), Point(clockArea.getMaxX(), clockArea.getMinY()),
          Point(clockArea.getMinX(), clockArea.getMaxY()), Point(clockArea.getMaxX(), clockArea.getMaxY())}) {
        const Point d = p - centre;
        // With the centre on a corner, that corner has no direction and adds nothing to the
        // outline.
        if (d.x == 0.0f && d.y == 0.0f)
            continue;
        corners.push_back({clockAngle(d), p});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Point> outline{rayExit(clockArea, centre, 0.0f)};
    for (const Corner& corner : corners) {
        // A corner at angle 0 is already the start ray's exit, so it is left out. At 25 percent of
        // a 100 x 50 picture the sweep is 90 degrees and passes only the top right corner at about
        // 63, giving the outline (50, 50), (100, 50), (100, 25) and two triangles.
        if (corner.angle > 0.0f && corner.angle < sweep)
            outline.push_back(corner.point);
    }
    outline.push_back(rayExit(clockArea, centre, std::min(sweep, 360.0f)));

    const Color4B color = premultipliedColor(m_sprite->getColor(), opacity);
    const QuadVertex hub = vertexAt(mapping, nodeToWorld, centre, color);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        // A triangle as a quad with two equal corners.
        Quad quad;
        quad.bl = hub;
        // Points are mirrored back before their texture coordinates are computed, so reversing
        // changes the direction of the sweep and not the picture.
        quad.br = vertexAt(mapping, nodeToWorld, toClock(outline[i]), color);
        quad.tl = vertexAt(mapping, nodeToWorld, toClock(outline[i + 1]), color);
        quad.tr = quad.tl;
        renderer.drawQuad(m_sprite->getTexture(), quad, m_sprite->getBlendMode());
    }
}

}  // namespace engine
