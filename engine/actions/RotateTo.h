#pragma once
// Rotation in degrees, clockwise positive. RotateTo turns the short way round (a half turn goes
// the way of the sign of the difference); RotateBy turns by exactly the angle.
#include "engine/actions/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_end = 0.0f;
    float m_start = 0.0f;
    float m_diff = 0.0f;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* reverse() const override;

  private:
    float m_angle = 0.0f;
    float m_start = 0.0f;
};

}  // namespace engine
