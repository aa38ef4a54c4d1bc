/*
 * Small value types carry the 2D maths: a rectangle is a corner point plus a size, and a transform
 * maps points and, through their corners, rectangles. Simple operations are inline and mostly
 * constexpr, while unions and matrix work are defined out of line. Nothing here allocates or keeps
 * shared state, so values can be copied freely.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms in design pixels (origin bottom-left, y up).
#include <cmath>

namespace engine {

// Serves as both a position and a vector; Vec2 is the same type, so the two mix without
// conversion.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison; for computed coordinates fuzzyEquals allows for rounding.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    constexpr float dot(const Point& o) const { return x * o.x + y * o.y; }
    // The tolerance applies to each axis separately and includes its limit: with variance 1, a
    // point off by (1, 1) passes although its distance is about 1.41.
    bool fuzzyEquals(const Point& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};

using Vec2 = Point;

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// The far edges are derived from origin and size, and the tests below expect a size that is not
// negative: with a negative width getMaxX() falls below getMinX(), and containsPoint() is false
// for every point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside.
    constexpr bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    constexpr bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other only when one ends before the other begins on some axis.
        // With x ranges 0..10 and 10..20, 10 < 10 is false, so they meet.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, which lets the builders set only the fields they need.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    // With a = d = 2, tx = 10 and the rest zero, (3, 4) becomes (16, 8).
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * other): apply `other` first, then this.
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverse() const;
    Rect applyToRect(const Rect& r) const;  // bounding box of the transformed rectangle
    // The shift happens in the space before this transform: on a scale by 2, translated(5, 0)
    // moves the result by 10.
    AffineTransform translated(float x, float y) const;
    // With y up, a positive angle turns counterclockwise: a quarter turn takes (1, 0) to about (0,
    // 1).
    AffineTransform rotated(float radians) const;
    AffineTransform scaled(float sx, float sy) const;
};

constexpr float kPi = 3.14159265358979323846f;
// rotated() takes radians, so angles held in degrees pass through here first; 90 becomes about
// 1.5708.
inline float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
inline float radiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}

}  // namespace engine
