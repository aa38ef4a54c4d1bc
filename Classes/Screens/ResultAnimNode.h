#pragma once
// The star animation of the result screen: "Star%d" for the stars of the level, "Star%d_ir" when
// the result improved on an earlier best.
#include "Game/AnimActorNode.h"

class ResultAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(ResultAnimNode)
    ResultAnimNode() = default;

    void addAnim();
    void playAnim(int stars);
    void playImprovedResultAnim(int stars);
};
