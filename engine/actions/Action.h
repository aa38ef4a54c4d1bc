#pragma once
// The action family: an action changes its target node over time, stepped by the action manager.
//
// Timing: an interval action of duration d is stepped with each frame's delta from the first frame
// after it started; it finishes on the frame where its elapsed time reaches d (within
// kActionTimeEpsilon), and that step applies its end state exactly (update(1)). Duration 0 finishes
// on its first step. Instant actions run once, on their first step.
//
// update(t) takes the progress 0..1 and is what containers (Sequence, Spawn, Repeat, eases) drive;
// step(dt) advances time and is what the action manager drives.
//
// An action instance runs on one target at a time; containers retain their inner actions.
#include "engine/base/Ref.h"

namespace engine {

class Node;

constexpr float kActionTimeEpsilon = 1e-4f;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed; forgets the target.
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt);
    virtual void update(float t);
    // A new (autoreleased) action undoing this one, or null where there is no sensible reverse.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return m_target; }
    // The node the action was run on (kept after stop(), unlike the target).
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a known duration (seconds).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration < 0.0f ? 0.0f : duration; }
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    float m_duration = 0.0f;
};

// Runs over its duration; update(t) receives the progress t in 0..1.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    ActionInterval* reverse() const override { return nullptr; }
    float getElapsed() const { return static_cast<float>(m_elapsed); }

  protected:
    double m_elapsed = 0.0;  // double: long actions still end on the exact frame
    bool m_stepped = false;
};

// Runs once (update(1)) on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    ActionInstant* reverse() const override { return nullptr; }

  private:
    bool m_done = false;
};

}  // namespace engine
