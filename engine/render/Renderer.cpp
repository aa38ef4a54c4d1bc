/*
 * Holds a non-owning pointer to the current renderer and resets it when that renderer is
 * destroyed.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
Renderer* s_current = nullptr;
}

Renderer::~Renderer() {
    if (s_current == this)
        s_current = nullptr;
}

Renderer* Renderer::current() {
    return s_current;
}

void Renderer::makeCurrent() {
    s_current = this;
}

}  // namespace engine
