#pragma once
// The papers falling on the result screen.
#include "Game/AnimActorNode.h"

class ResultScreenPaper : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(ResultScreenPaper)
    ResultScreenPaper() = default;

    void addAnim();
    // Kept for the callers; the clip has a single section.
    void playAnim(int section);
};
