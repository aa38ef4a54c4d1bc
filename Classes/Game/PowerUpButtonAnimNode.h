#pragma once
// The animated god-mode button of the HUD.
#include "Game/AnimActorNode.h"

class PowerUpButtonAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(PowerUpButtonAnimNode)
    PowerUpButtonAnimNode() = default;

    void addAnim();
    // Kept for the callers; the clip has a single section.
    void playAnim(int section);
};
