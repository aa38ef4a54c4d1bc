#pragma once
// The root of what is on screen: a node the size of the window that ignores its anchor.
#include "engine/scene/Node.h"

namespace engine {

// Makes the node cover the design area with its origin at its position (scenes and layers).
void fillDesignArea(Node& node);

class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace engine
