#pragma once
// The root of what is on screen: a node the size of the window that ignores its anchor.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace engine
