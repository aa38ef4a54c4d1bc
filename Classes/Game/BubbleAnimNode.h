#pragma once
// The impact bubble at a tentacle's tip when it catches or lets go of the eye.
#include "Game/AnimActorNode.h"

class BubbleAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(BubbleAnimNode)
    BubbleAnimNode() = default;

    void addAnim();
    void playAnim();
};
