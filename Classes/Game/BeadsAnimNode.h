#pragma once
// The blinking beads on a tentacle segment.
#include "Game/AnimActorNode.h"

class BeadsAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(BeadsAnimNode)
    BeadsAnimNode() = default;

    void addAnim();
    void playAnim();
};
