/*
 * Builds and combines 2D placement matrices, storing element (row, col) at m[col * 4 + row], so
 * translation sits in m[12] and m[13].
 */
#include "engine/render/Matrix4.h"

namespace engine {

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top) {
    Matrix4 r;
    r.m = {};
    // Both differences are divisors and must not be zero. With left 0 and right 480, m[12] is -1
    // and x = 480 maps to 1.
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -1.0f;
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::fromAffine(const AffineTransform& t) {
    Matrix4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

// The right operand applies first: (a * b) moves a point by b, then by a.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Point Matrix4::transformPoint(const Point& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

}  // namespace engine
