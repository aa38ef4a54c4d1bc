#pragma once
// Instant actions that call a function (once, on their step).
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;

  private:
    std::function<void()> m_function;
};

// Calls the function with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;

  private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
