#pragma once
// Repeat: runs an action a number of times (restarting it each time). RepeatForever: never ends;
// each time the inner action finishes it restarts with the time left over from that frame.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

  private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;  // runs finished in the current run of the repeat
    bool m_innerRunning = false;
};

class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

  private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
