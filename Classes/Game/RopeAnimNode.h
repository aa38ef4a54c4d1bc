#pragma once
// One blinking creature of a drawn rope.
#include "Game/AnimActorNode.h"

class RopeAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(RopeAnimNode)
    RopeAnimNode() = default;

    void addAnim();
};
