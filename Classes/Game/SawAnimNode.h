#pragma once
// A saw's look: the saw creature of World 1 or the spinning blade of the later worlds. After a
// kill ("Saw_Anim") it goes back to idling by itself.
#include <string>

#include "Game/AnimActorNode.h"

class SawAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(SawAnimNode)
    SawAnimNode() = default;

    void addSawCreature();  // World 1
    void addAnim();         // later worlds

    void OnAnimSectionEnd(int id, std::string section) override;
};
