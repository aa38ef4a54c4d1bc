#pragma once
// The world's creature (Zeve, Dizu, Rudo), idling until the scene plays its moods.
#include "Game/AnimActorNode.h"

class CharacterNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(CharacterNode)
    CharacterNode() = default;

    void addZeveAnim();  // World 1
    void addDizuAnim();  // World 2
    void addAnim();      // World 3
};
