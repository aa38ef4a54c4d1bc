#pragma once
// The eye platform of World 3.
#include "Game/AnimActorNode.h"

class PlatformNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(PlatformNode)
    PlatformNode() = default;

    void addAnim();
};
