/*
 * Moves a node along a smooth curve through an array of points. Each update turns the progress
 * into a segment and a place within it, evaluates the curve there and passes the point to
 * applyPosition(), which the relative variant overrides to add its start position. The array is
 * shared with the caller, so points added later change the path too.
 */
#include "engine/actions/CardinalSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

PointArray* PointArray::create() {
    return createAutoreleased<PointArray>();
}

const Point& PointArray::getControlPointAtIndex(size_t index) const {
    // Static, so that a reference can be returned even when there are no points.
    static const Point kNone;
    if (m_points.empty())
        return kNone;
    // An index past the end gives the last point: with 3 points, index 4 reads point 2. pointAt()
    // relies on this for the outer neighbour of the last segment.
    return m_points[std::min(index, m_points.size() - 1)];
}

PointArray* PointArray::reverse() const {
    PointArray* reversed = create();
    reversed->m_points.assign(m_points.rbegin(), m_points.rend());
    return reversed;
}

Point cardinalSplineAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float tension,
                       float t) {
    // Hermite segment from p1 to p2 with tangents scaled by (1 - tension) / 2.
    const float s = (1.0f - tension) * 0.5f;
    const Point m1 = (p2 - p0) * s;
    const Point m2 = (p3 - p1) * s;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights are 1, 0, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, so neighbouring segments
    // meet at the control points.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createAutoreleased<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, PointArray* points, float tension) {
    if (!points)
        return false;
    m_points = points;
    m_tension = tension;
    return initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
}

Point CardinalSplineTo::pointAt(float t) const {
    // Must be at least 1, which update() checks; with 0 the unsigned n - 1 would wrap around.
    const size_t n = m_points->count();
    if (n == 1)
        return m_points->getControlPointAtIndex(0);
    // Equal time per segment; t = 1 lands exactly on the last point.
    const size_t segments = n - 1;
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // With 4 points and t = 0.5 the position is 1.5: segment 1, local 0.5. The cap makes t = 1 the
    // end of segment 2 instead of the start of a fourth one.
    const size_t index = std::min(static_cast<size_t>(position), segments - 1);
    const float local = position - static_cast<float>(index);
    const PointArray& p = *m_points;
    // The index is unsigned, so 0 - 1 would wrap and be clamped to the last point.
    const Point& before = index == 0 ? p.getControlPointAtIndex(0) : p.getControlPointAtIndex(index - 1);
    return cardinalSplineAt(before, p.getControlPointAtIndex(index), p.getControlPointAtIndex(index + 1),
                            p.getControlPointAtIndex(index + 2), m_tension, local);
}

void CardinalSplineTo::update(float t) {
    if (!m_target || m_points->count() == 0)
        return;
    // The end point is read directly, free of rounding in the curve.
    applyPosition(t >= 1.0f ? m_points->getControlPoints().back() : pointAt(t));
}

void CardinalSplineTo::applyPosition(const Point& curvePoint) {
    m_target->setPosition(curvePoint);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(m_duration, m_points->reverse(), m_tension);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return createAutoreleased<CardinalSplineBy>(duration, points, tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // Read at every start, so running the action again continues from where the node is then.
    m_start = target->getPosition();
}

void CardinalSplineBy::applyPosition(const Point& curvePoint) {
    m_target->setPosition(m_start + curvePoint);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // The same curve backwards, relative to where this one ends (its last point).
    PointArray* reversed = PointArray::create();
    const auto& points = m_points->getControlPoints();
    // Points at 0, 10 and 30 become 0, -20 and -30, which lead from the end back to the first
    // point.
    const Point end = points.empty() ? Point() : points.back();
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        reversed->addControlPoint(*it - end);
    return create(m_duration, reversed, m_tension);
}

}  // namespace engine
