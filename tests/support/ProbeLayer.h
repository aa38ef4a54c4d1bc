#pragma once
// A layer that takes every touch it is offered and counts them: put it under (or over) what a test
// touches to see which touches got through.
#include "engine/scene/Layer.h"

namespace testkit {

class ProbeLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(ProbeLayer)
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void touchEnded(engine::Touch*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

}  // namespace testkit
