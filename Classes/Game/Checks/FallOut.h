#pragma once
// The eye leaves the level downwards (no level has a floor): the per-frame fall check of every world.
#include "engine/scene/Sprite.h"

// A visible eye whose sprite is below y = 0 has fallen out; y = 0 itself has not.
inline bool hasFallenOut(const engine::Sprite* eye) {
    return eye->isVisible() && eye->getPositionY() < 0.0f;
}
