/*
 * Creates the manager on first use and passes each frame's update to the pads. The pad list is
 * static, so it exists apart from the manager.
 */
#include "Game/JumpPadManager.h"

JumpPadManager* JumpPadManager::s_instance = nullptr;
std::vector<JumpPadNode*> JumpPadManager::jumpPadNodeList;

JumpPadManager* JumpPadManager::getInstance() {
    if (!s_instance)
        s_instance = new JumpPadManager();
    return s_instance;
}

void JumpPadManager::destroyInstance() {
    for (JumpPadNode* pad : jumpPadNodeList)
        pad->release();
    // The list outlives the manager; left filled, it would hand released pads to the next one's
    // update.
    jumpPadNodeList.clear();
    delete s_instance;
    s_instance = nullptr;
}

JumpPadNode* JumpPadManager::addJumpPad(engine::Sprite* pad, engine::Sprite* eye) {
    auto* node = new JumpPadNode(pad, eye);  // the list holds the creator's reference
    jumpPadNodeList.push_back(node);
    return node;
}

void JumpPadManager::update() {
    for (JumpPadNode* pad : jumpPadNodeList)
        pad->update();
}
