#pragma once
// Opacity 0..255. FadeIn goes from 0 to 255 and FadeOut from 255 to 0 whatever the opacity was;
// FadeTo goes from the opacity at its start to the given one.
#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_from = 255.0f;
    float m_to = 255.0f;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    FadeTo* reverse() const override;
};

}  // namespace engine
