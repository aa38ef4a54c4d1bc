#pragma once
// The electrified grass drawn over a deadly bar; the bar's size picks the section.
#include "Game/AnimActorNode.h"

class DeadlyGrassAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(DeadlyGrassAnimNode)
    DeadlyGrassAnimNode() = default;

    void addAnim();
    // Loops "grass_0<n>".
    void playAnim(int n);
};
