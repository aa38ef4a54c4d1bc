#pragma once
// Changes the target's colour from the one at its start to the given one.
#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B m_to;
    Color3B m_from;
};

}  // namespace engine
