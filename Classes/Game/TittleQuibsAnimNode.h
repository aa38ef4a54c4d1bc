#pragma once
// The blinking title of the main menu and the about screen.
#include "Game/AnimActorNode.h"

class TittleQuibsAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(TittleQuibsAnimNode)
    TittleQuibsAnimNode() = default;

    void addAnim();
    // Kept for the callers; the clip has a single section.
    void playAnim(int section);
};
