#pragma once
// The spring pads of the running liquid level, in creation order; the list owns them.
#include <vector>

#include "Game/JumpPadNode.h"

class JumpPadManager {
  public:
    static JumpPadManager* getInstance();
    // Deletes every pad, empties the list and deletes the manager.
    static void destroyInstance();

    static std::vector<JumpPadNode*> jumpPadNodeList;

    JumpPadNode* addJumpPad(engine::Sprite* pad, engine::Sprite* eye);
    void update();

  private:
    static JumpPadManager* s_instance;
};
