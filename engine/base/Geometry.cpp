/*
 * Rectangle unions and affine transforms are computed as new values, leaving the operands
 * unchanged. The translated, rotated and scaled builders each fill a small matrix and pass it to
 * concat, so the added step acts on a point before the existing transform does.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts as a position: joining a default Rect stretches the result to
// reach (0, 0).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale by 0, has no inverse; identity is
    // returned instead of dividing by zero.
    if (det == 0.0f)
        return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // For scale 2 with tx 10, det is 4 and this gives -20 * 0.25 = -5, so 14 maps back to 7 - 5 =
    // 2.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation or a negative scale can make any of them the
    // extreme one.
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::translated(float x, float y) const {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return concat(t);
}

AffineTransform AffineTransform::rotated(float radians) const {
    AffineTransform t;
    float s = std::sin(radians), co = std::cos(radians);
    t.a = co;
    t.b = s;
    t.c = -s;
    t.d = co;
    return concat(t);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return concat(t);
}

}  // namespace engine
