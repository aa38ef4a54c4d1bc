#pragma once
// What every animated actor (eye, creature, stars, saws, shells, ...) shares: a node that owns one
// clip player as its child and is that player's listener (id 1).
#include <string>

#include "engine/anim/ClipListener.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"

class AnimActorNode : public engine::Node, public engine::ClipListener {
  public:
    ~AnimActorNode() override;

    // The player (retained), or null until the add operation has run. Scenes play their own
    // sections on it.
    engine::ClipPlayer* m_pAnim;

  protected:
    AnimActorNode();
    // The add operations' common part: when there is no player yet, creates it from the clip below
    // the resources, adds it at this node's origin and sets its speed. False when one exists.
    bool createAnim(const std::string& samFile, float speed);
    // Both do nothing while there is no player.
    void playLoop(const std::string& section);
    void playOnce(const std::string& section);
};
