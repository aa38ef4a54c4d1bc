#pragma once
// Waits; does nothing to its target.
#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
    DelayTime* reverse() const override;
};

}  // namespace engine
