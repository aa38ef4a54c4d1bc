#pragma once
// The path mover of saws and moving platforms: an endless there-and-back cardinal-spline motion of
// the object's sprite, relative to where the level put it. Bodies follow their sprites (MyPhysics).
#include "Game/SawPath.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class Saw {
  public:
    static Saw* instance;

    static Saw* getInstance();
    static void destroyInstance();

    // `distance` in pixels, `time` in seconds per leg; `zigzag` is the zigzag path's offset. A Static
    // (or unknown) path adds no second point and so does not move.
    void initPath(engine::Node* sprite, SawPath::SawPathType type, float distance, float time,
                  const engine::Point& zigzag);
};
