#pragma once
// How a particle (a point) meets a fixture: its distance to the shape's surface and the sweep
// test that keeps fast particles from tunnelling. Edges and chain links count from both sides.
#include <box2d/box2d.h>

namespace engine {

// Signed distance from `point` to child `child` of the fixture's shape (negative inside a circle
// or polygon) and the unit normal from the surface towards the point.
void particleShapeDistance(const b2Fixture* fixture, int32 child, b2Vec2 point, float* distance,
                           b2Vec2* normal);

// The first crossing of the segment from `from` to `to` into the shape, as a fraction of the
// segment and the surface normal there (facing `from`). False when the segment stays outside
// or starts inside a solid shape.
bool particleShapeSweep(const b2Fixture* fixture, int32 child, b2Vec2 from, b2Vec2 to, float* fraction,
                        b2Vec2* normal);

}  // namespace engine
