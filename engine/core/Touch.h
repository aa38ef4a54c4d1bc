/*
 * Holds the start, previous and current position of a touch, which setTouchInfo() moves along by
 * one step per call.
 */
#pragma once
// One finger on the screen, in design coordinates (480 x 854, origin bottom-left).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Touch() = default;
    int getId() const { return m_id; }
    Point getLocation() const { return m_point; }
    Point getPreviousLocation() const { return m_previousPoint; }
    Point getStartLocation() const { return m_startPoint; }
    Point getDelta() const { return m_point - m_previousPoint; }

    void setTouchInfo(int id, const Point& point) {
        // The first call sets all three points alike, so the delta starts at zero; (10, 10)
        // followed by (13, 14) gives a delta of (3, 4).
        if (!m_started) {
            m_startPoint = point;
            m_previousPoint = point;
            m_started = true;
        } else {
            m_previousPoint = m_point;
        }
        m_id = id;
        m_point = point;
    }

  private:
    int m_id = 0;
    bool m_started = false;
    Point m_startPoint;
    Point m_point;
    Point m_previousPoint;
};

}  // namespace engine
