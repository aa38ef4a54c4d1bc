#pragma once
// The glow around the eye while god mode is on.
#include "Game/AnimActorNode.h"

class GodModeGlowAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(GodModeGlowAnimNode)
    GodModeGlowAnimNode() = default;

    void addAnim();
    // Kept for the callers; the clip has a single section.
    void playAnim(int section);
};
