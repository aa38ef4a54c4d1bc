#include "Game/TeleportAnimNode.h"

#include <string>

TeleportAnimNode* TeleportAnimNode::create(engine::Sprite* teleportSprite, int switchable) {
    auto* node = new TeleportAnimNode(teleportSprite, switchable);
    node->init();
    node->autorelease();
    return node;
}

void TeleportAnimNode::addInAnim(int n) {
    addPortal("idle", n / 2 + 1);
}

void TeleportAnimNode::addOutAnim(int n) {
    addPortal("out", (n - 1) / 2 + 1);
}

void TeleportAnimNode::addPortal(const char* kind, int pair) {
    if (!createAnim("Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f))
        return;
    m_pAnim->setScale(0.7f);
    playLoop(std::string(isSwitchable() ? "S_" : "N_") + kind + "_" + std::to_string(pair));
}
