#pragma once
// Motion along a cardinal spline through control points. Tension 0 gives a Catmull-Rom curve, 1
// straight segments. The curve passes through every point; the end points are repeated as their
// own outer neighbours, so a two-point path is a straight segment run at half speed at its ends
// and one and a half times the average speed in the middle (tension 0).
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class PointArray : public Ref {
  public:
    static PointArray* create();
    bool init() { return true; }
    void addControlPoint(const Point& point) { m_points.push_back(point); }
    const Point& getControlPointAtIndex(size_t index) const;  // clamped to the ends
    size_t count() const { return m_points.size(); }
    const std::vector<Point>& getControlPoints() const { return m_points; }
    PointArray* reverse() const;  // a new autoreleased array, points in reverse order

  private:
    std::vector<Point> m_points;
};

// The point of a cardinal spline segment between p1 and p2 at t in 0..1.
Point cardinalSplineAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float tension,
                       float t);

// Through the points in node-parent coordinates (absolute positions).
class CardinalSplineTo : public ActionInterval {
  public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool init(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* reverse() const override;

  protected:
    virtual void applyPosition(const Point& curvePoint);
    Point pointAt(float t) const;

    RefPtr<PointArray> m_points;
    float m_tension = 0.0f;
};

// Through points relative to the target's position when it starts. Its reverse runs back along the
// same curve to the start.
class CardinalSplineBy : public CardinalSplineTo {
  public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* reverse() const override;

  protected:
    void applyPosition(const Point& curvePoint) override;

  private:
    Point m_start;
};

}  // namespace engine
