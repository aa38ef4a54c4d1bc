#pragma once
// Moves the target's position: MoveBy by an offset from where it starts, MoveTo to a point.
// The position is set from the start point each step (not added to), and the last step sets the
// end point itself, so it ends exactly there.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* reverse() const override;

  protected:
    Point m_delta;
    Point m_start;
    Point m_end;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    MoveTo* reverse() const override { return nullptr; }

  private:
    Point m_destination;
};

}  // namespace engine
