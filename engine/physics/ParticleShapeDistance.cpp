/*
 * Measures points against Box2D shapes and finds where a moving point first meets one. The
 * distance query moves the point into the body's frame, picks a helper by shape type and rotates
 * the normal back to the world. The sweep stays in world coordinates: edges and chain links go
 * through segmentSweep, other shapes through Box2D's ray cast. It writes its outputs only when it
 * returns true.
 */
#include "engine/physics/ParticleShapeDistance.h"

#include <cmath>

namespace engine {
namespace {

// Projects p onto the line and clamps to the ends: for a = (0, 0), b = (4, 0) and p = (5, 1), t is
// 20 / 16, clamped to 1, which gives b.
b2Vec2 closestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 p) {
    b2Vec2 ab = b - a;
    float lengthSquared = b2Dot(ab, ab);
    // A segment without length would divide by zero below.
    if (lengthSquared <= 0.0f)
        return a;
    float t = b2Clamp(b2Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + t * ab;
}

// Distance to a segment in local coordinates; a point exactly on it takes the segment's normal.
void segmentDistance(b2Vec2 a, b2Vec2 b, float radius, b2Vec2 p, float* distance, b2Vec2* normal) {
    b2Vec2 delta = p - closestOnSegment(a, b, p);
    float length = delta.Length();
    if (length > b2_epsilon) {
        *normal = (1.0f / length) * delta;
    } else {
        // Perpendicular to the segment, on the right when looking from a to b; a segment without
        // length falls back to straight up.
        b2Vec2 side = b2Cross(b - a, 1.0f);
        float sideLength = side.Length();
        *normal = sideLength > 0.0f ? (1.0f / sideLength) * side : b2Vec2(0.0f, 1.0f);
    }
    *distance = length - radius;
}

// The face with the largest separation decides. All separations are zero or negative inside, so
// the largest belongs to the nearest face.
void polygonDistance(const b2PolygonShape& polygon, b2Vec2 p, float* distance, b2Vec2* normal) {
    int32 best = 0;
    float maxSeparation = -b2_maxFloat;
    for (int32 i = 0; i < polygon.m_count; ++i) {
        float separation = b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]);
        if (separation > maxSeparation) {
            maxSeparation = separation;
            best = i;
        }
    }
    if (maxSeparation <= 0.0f) {  // inside: out through the nearest face
        *distance = maxSeparation - polygon.m_radius;
        *normal = polygon.m_normals[best];
        return;
    }
    // Outside: usually straight out from that face; otherwise the nearest edge or corner.
    b2Vec2 a = polygon.m_vertices[best], b = polygon.m_vertices[best + 1 < polygon.m_count ? best + 1 : 0];
    // Checks that p projects onto the chosen face. For a box from (-1, -1) to (1, 1) and p = (3,
    // 2), the right face wins with separation 2, but `along` is 6 against a limit of 4, so the
    // corner at distance 2.24 is the true nearest point.
    float along = b2Dot(p - a, b - a);
    if (along >= 0.0f && along <= b2Dot(b - a, b - a)) {
        *distance = maxSeparation - polygon.m_radius;
        *normal = polygon.m_normals[best];
        return;
    }
    float nearest = b2_maxFloat;
    for (int32 i = 0; i < polygon.m_count; ++i) {
        float d;
        b2Vec2 n;
        // Radius 0 here, because the polygon's own radius is subtracted once after the loop.
        segmentDistance(polygon.m_vertices[i], polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0], 0.0f,
                        p, &d, &n);
        if (d < nearest) {
            nearest = d;
            *normal = n;
        }
    }
    *distance = nearest - polygon.m_radius;
}

// Solves from + t * r = a + u * s; both t and u must lie in 0..1, ends included. Moving from (0,
// 2) to (0, -2) across an edge from (-1, 0) to (1, 0) gives a denominator of 8 and t = u = 4 / 8.
// The edge's radius plays no part.
bool segmentSweep(b2Vec2 a, b2Vec2 b, b2Vec2 from, b2Vec2 to, float* fraction, b2Vec2* normal) {
    b2Vec2 r = to - from, s = b - a;
    float denominator = b2Cross(r, s);
    if (std::fabs(denominator) <= b2_epsilon * b2_epsilon)
        return false;  // parallel
    b2Vec2 q = a - from;
    float t = b2Cross(q, s) / denominator;
    float u = b2Cross(q, r) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    b2Vec2 n = b2Cross(s, 1.0f);
    n.Normalize();
    // Turns the normal to the side the motion came from, which makes the edge solid from both
    // sides.
    if (b2Dot(n, from - a) < 0.0f)
        n = -n;
    *fraction = t;
    *normal = n;
    return true;
}

}  // namespace

void particleShapeDistance(const b2Fixture* fixture, int32 child, b2Vec2 point, float* distance,
                           b2Vec2* normal) {
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    b2Vec2 local = b2MulT(xf, point);
    // Stays in use when the point sits on a circle's centre, where no direction can be computed.
    b2Vec2 localNormal(0.0f, 1.0f);
    const b2Shape* shape = fixture->GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            b2Vec2 delta = local - circle->m_p;
            float length = delta.Length();
            if (length > b2_epsilon)
                localNormal = (1.0f / length) * delta;
            *distance = length - circle->m_radius;
            break;
        }
        case b2Shape::e_polygon:
            polygonDistance(*static_cast<const b2PolygonShape*>(shape), local, distance, &localNormal);
            break;
        case b2Shape::e_edge: {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            segmentDistance(edge->m_vertex1, edge->m_vertex2, edge->m_radius, local, distance, &localNormal);
            break;
        }
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            segmentDistance(edge.m_vertex1, edge.m_vertex2, edge.m_radius, local, distance, &localNormal);
            break;
        }
        // An unknown shape type reports the largest distance, so it never seems near.
        default:
            *distance = b2_maxFloat;
            break;
    }
    *normal = b2Mul(xf.q, localNormal);
}

bool particleShapeSweep(const b2Fixture* fixture, int32 child, b2Vec2 from, b2Vec2 to, float* fraction,
                        b2Vec2* normal) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_edge || shape->GetType() == b2Shape::e_chain) {
        b2EdgeShape edge;
        if (shape->GetType() == b2Shape::e_chain)
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        else
            edge = *static_cast<const b2EdgeShape*>(shape);
        return segmentSweep(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), from, to, fraction, normal);
    }
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    // With the full segment allowed, the ray cast's fraction has the same meaning as t in
    // segmentSweep.
    input.maxFraction = 1.0f;
    b2RayCastOutput output;
    if (!shape->RayCast(&output, input, xf, child))
        return false;
    *fraction = output.fraction;
    *normal = output.normal;
    return true;
}

}  // namespace engine
