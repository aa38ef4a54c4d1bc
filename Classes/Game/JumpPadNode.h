#pragma once
// A spring pad of the liquid world: while the eye overlaps the pad's spring area, the eye is
// stopped and pushed upwards a little, frame after frame. The spring area is fixed when the pad is
// made, so a pad that moves later keeps it.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class JumpPadNode : public engine::Node {
  public:
    static constexpr float kPushForce = 25.0f;  // N, upwards, for one step each frame

    // `eye` may be null (a pad listed before the eye): the pad then pushes nothing.
    JumpPadNode(engine::Sprite* pad, engine::Sprite* eye);

    using engine::Node::update;
    void update();
    void loadAnim() {}

    const engine::Rect& springRect() const { return m_springRect; }

  private:
    engine::Sprite* m_pEye = nullptr;  // not owned: the scene's sprite
    engine::Rect m_springRect;         // design pixels, world coordinates
};
