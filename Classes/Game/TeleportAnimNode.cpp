/*
 * Shows teleport portals, moves the eye from entry to exit and reverses switchable pairs. The
 * shared teleportMap holds the direction of each pair, and both update functions walk it through
 * sendEye. A swap turns the map entry round at once, while the portal clips take half a second to
 * trade places. The trigger sprites themselves do not move.
 */
#include "Game/TeleportAnimNode.h"

#include <string>

#include "Game/MyPhysics.h"
#include "Game/TentacleHead.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

std::map<TeleportAnimNode*, TeleportAnimNode*, TeleportAnimNode::InLevelOrder> TeleportAnimNode::teleportMap;
int TeleportAnimNode::actionDone = 0;

namespace {
constexpr float kSwapSeconds = 0.5f;
}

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

// Section names join switchability, kind and pair: a switchable entry with n = 4 plays "S_idle_3",
// and its exit with n = 5 plays "S_out_3".
void TeleportAnimNode::addPortal(const char* kind, int pair) {
    if (!createAnim("Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f))
        return;
    m_pAnim->setScale(0.7f);
    playLoop(std::string(isSwitchable() ? "S_" : "N_") + kind + "_" + std::to_string(pair));
}

void TeleportAnimNode::releaseEyeFromTentacles() {
    for (TentacleHead* head : TentacleHead::tentacleHeadList) {
        if (!head->m_pWeldJoint)
            continue;
        MyPhysics::myPhysics->deleteWeldJoint(head->m_pWeldJoint);
        // Cleared with the joint, because holdsEye() and the check above read this pointer.
        head->m_pWeldJoint = nullptr;
        engine::log("WeldJoint deleted ------------->");
        if (engine::Node* tip = MyPhysics::getSpriteFromBody(head->tip()))
            tip->setVisible(true);
    }
}

void TeleportAnimNode::update(engine::Sprite* eye) {
    sendEye(eye, false);
}

void TeleportAnimNode::updateSecondWorld(engine::Sprite* eye) {
    sendEye(eye, true);
}

void TeleportAnimNode::sendEye(engine::Sprite* eye, bool secondWorld) {
    if (!eye || !MyPhysics::myPhysics)
        return;
    // The loop does not stop at a match. In World 1 the sprite stays put here, so if several
    // entries match, the last in level order decides.
    for (const auto& [entry, exit] : teleportMap) {
        if (!entry->m_pTeleportSprite || !exit->m_pTeleportSprite)
            continue;
        if (!eye->boundingBox().intersectsRect(entry->m_pTeleportSprite->boundingBox()))
            continue;
        // A killed eye has no body any more: nothing to move.
        b2Body* body = MyPhysics::myPhysics->getBodyFromSprite(eye);
        if (!body)
            continue;
        if (secondWorld && eye->getTag() == 2)
            releaseEyeFromTentacles();
        const engine::Point& exitPosition = exit->m_pTeleportSprite->getPosition();
        const float height = exit->m_pTeleportSprite->getContentSize().height;
        // Pixels become Box2D metres. An exit at (100, 200) with height 40 puts the eye at pixel
        // (110, 220).
        const b2Vec2 target((exitPosition.x + 10.0f) / MyPhysics::kPtmRatio,
                            (exitPosition.y + height * 0.5f) / MyPhysics::kPtmRatio);
        body->SetTransform(target, body->GetAngle());
        // In World 2 a drag may go on after the swap: the eye's box must leave the entry now, or the
        // next touch move would catch the eye again where it was and weld it across the level.
        if (secondWorld)
            eye->setPosition(engine::Point(target.x * MyPhysics::kPtmRatio, target.y * MyPhysics::kPtmRatio));
    }
}

void TeleportAnimNode::swapTeleNode() {
    if (actionDone != 0)
        return;
    auto pair = teleportMap.begin();
    for (; pair != teleportMap.end(); ++pair) {
        if (pair->first == this || pair->second == this)
            break;
    }
    if (pair == teleportMap.end())
        return;
    // Both pointers are copied out before the erase, which invalidates the iterator. Map keys
    // cannot be changed in place, so reversing a pair means erasing it and inserting it again
    // under the old exit.
    TeleportAnimNode* entry = pair->first;
    TeleportAnimNode* exit = pair->second;
    const engine::Point entryPosition = entry->getPosition();
    const engine::Point exitPosition = exit->getPosition();
    teleportMap.erase(pair);
    teleportMap[exit] = entry;
    entry->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSwapSeconds, exitPosition),
                                 engine::CallFunc::create([entry] { entry->incrementActionCounterDone(); })));
    exit->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSwapSeconds, entryPosition),
                                 engine::CallFunc::create([exit] { exit->incrementActionCounterDone(); })));
    actionDone += 1;
}

// Counts a swap through to its end: swapTeleNode sets 1, the first finished move makes it 2, and
// the second finds 2 and resets to 0, which allows the next swap.
void TeleportAnimNode::incrementActionCounterDone() {
    const int before = actionDone;
    actionDone += 1;
    if (before == 2)
        actionDone = 0;
}
