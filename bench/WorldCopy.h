#pragma once
// A copy of a Box2D world as it stands: every body (type, pose, velocities, damping, flags), every
// fixture (shape, density, friction, restitution, sensor, filter) and every joint of the kinds the
// game makes (revolute, prismatic, distance, weld, mouse), so a bare Box2D loop can step exactly
// the world a level built, and be set against the game's physics layer stepping the original.
#include <box2d/box2d.h>

namespace bench {

// Fills `to` (an empty world) with a copy of `from`; answers the joints it could not copy.
int copyWorld(const b2World& from, b2World& to);

}  // namespace bench
