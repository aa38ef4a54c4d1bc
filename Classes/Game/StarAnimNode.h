#pragma once
// A collectable star: idles until taken, then blasts.
#include "Game/AnimActorNode.h"

class StarAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(StarAnimNode)
    StarAnimNode() = default;

    void addIdleAnim();
    void playBlastAnim();
};
