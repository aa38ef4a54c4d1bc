#pragma once
// What the node tree draws into. Backends: GLES2 (window or headless) and null (unit tests).
#include "engine/base/Color.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame, clearing to the colour.
    virtual void beginFrame(const Color4F& clear) = 0;
    // Flushes everything queued and finishes the frame.
    virtual void endFrame() = 0;
};

}  // namespace engine
