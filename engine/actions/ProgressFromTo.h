#pragma once
// Drives the "percentage" (0..100) of a node that has one, such as a progress bar.
#include "engine/actions/Action.h"

namespace engine {

// Implemented by nodes with a percentage (the bar-type progress node); ProgressFromTo drives it.
class PercentageNode {
  public:
    virtual ~PercentageNode() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// From `from` to `to` percent over the duration. On a target that is no PercentageNode it does
// nothing (and logs once when it starts).
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* reverse() const override;

  private:
    float m_from = 0.0f;
    float m_to = 100.0f;
    PercentageNode* m_percentageTarget = nullptr;
};

}  // namespace engine
