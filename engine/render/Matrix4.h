#pragma once
// Column-major 4x4 matrices as GLSL wants them: the orthographic projection of the design area and
// 2D affine transforms lifted to 3D.
#include <array>

#include "engine/base/Geometry.h"

namespace engine {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 orthographic(float left, float right, float bottom, float top);
    static Matrix4 fromAffine(const AffineTransform& t);
    Matrix4 operator*(const Matrix4& o) const;
    // Applies to (x, y, 0, 1) and returns x, y.
    Point transformPoint(const Point& p) const;
};

}  // namespace engine
