#pragma once
// Eases bend the progress of the inner action; the duration is the inner one's.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

  protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> m_inner;
};

// t^rate: starts slowly.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    ActionEase* reverse() const override;  // EaseIn of the reversed action with the inverse rate

  protected:
    float ease(float t) const override;
    float m_rate = 1.0f;
};

// t^(1/rate): ends slowly.
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    ActionEase* reverse() const override;

  protected:
    float ease(float t) const override;
    float m_rate = 1.0f;
};

// Half a cosine: slow at both ends.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);
    ActionEase* reverse() const override;

  protected:
    float ease(float t) const override;
};

}  // namespace engine
