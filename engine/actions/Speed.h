#pragma once
// Plays an action faster or slower: its steps get dt × speed (0.5 doubles its duration).
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Speed : public Action {
  public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

  private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1.0f;
};

}  // namespace engine
