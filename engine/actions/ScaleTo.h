#pragma once
// ScaleTo: to the given x/y scale. ScaleBy: multiplies the starting scale.
#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_endX = 1.0f, m_endY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_deltaX = 0.0f, m_deltaY = 0.0f;
    float m_finalX = 1.0f, m_finalY = 1.0f;  // set exactly by the last step
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    // Scales by the inverse factors (a factor of 0 has no reverse: null).
    ScaleBy* reverse() const override;
};

}  // namespace engine
