#pragma once
// The walls of a level in the running physics world. No level has a floor: the eye leaves it
// downwards.
#include "engine/base/Geometry.h"

namespace LevelWalls {

// A ceiling at 27 m (864 px, just above the screen) across the 15 m of the screen's width.
void addCeiling();
// A wall 1 px thick and the screen's height at each side of a screen of `size`.
void addSideWalls(const engine::Size& size);

}  // namespace LevelWalls
