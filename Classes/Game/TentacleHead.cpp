/*
 * Registers each head in a shared list, grows its tentacle and ends all heads together. For a
 * scrollable head, setScrollable must run before createTentacle, which passes m_pBody on to the
 * physics layer.
 */
#include "Game/TentacleHead.h"

#include <algorithm>

#include "Game/MyPhysics.h"
#include "Game/PhysicsShapes.h"
#include "Game/Tentacle.h"
#include "engine/base/Log.h"

int TentacleHead::count = 0;
std::vector<TentacleHead*> TentacleHead::tentacleHeadList;

TentacleHead::TentacleHead(const engine::Point& /*point*/, engine::Sprite* sprite) : m_pSprite(sprite) {
    ++count;
    // Incremented first, so ids start at 1.
    m_nId = count;
    tentacleHeadList.push_back(this);
}

TentacleHead::~TentacleHead() {
    delete m_pTentacle;
    m_pTentacle = nullptr;
    // A head dropped another way than release() must not stay behind in the list.
    auto it = std::find(tentacleHeadList.begin(), tentacleHeadList.end(), this);
    if (it != tentacleHeadList.end())
        tentacleHeadList.erase(it);
}

void TentacleHead::setScrollable(bool scrollable, b2Vec2 axis, float translation) {
    m_bIsScrollable = scrollable;
    if (!scrollable)
        return;
    MyPhysics* physics = MyPhysics::getInstance();
    m_pBody = physics->addPhysicsBody(m_pSprite, PhysicsShapes::SHAPE_BOX, b2_kinematicBody, true, false);
    if (m_pBody)
        physics->createPrismaticJoint(m_pBody, axis, translation);
}

void TentacleHead::createTentacle() {
    if (m_pTentacle || !m_pSprite)
        return;
    MyPhysics* physics = MyPhysics::getInstance();
    m_pTentacle =
        physics->createTentacle(m_pSprite, m_nFacing, m_pBody, m_pSprite->getPosition(), kTentacleLength);
    // After a failure m_pTentacle stays null, so a later call tries again; the mouse joint is
    // activated either way.
    if (!m_pTentacle)
        engine::log("Tentacle head %d grew no tentacle", m_nId);
    physics->activateMouseJoint();
}

b2Body* TentacleHead::tip() const {
    if (!m_pTentacle || m_pTentacle->m_vBodies.empty())
        return nullptr;
    return m_pTentacle->m_vBodies.back();
}

void TentacleHead::release() {
    // Take the list first: each head leaves it as it goes.
    std::vector<TentacleHead*> heads;
    // Swapping leaves the shared list empty, so the destructor's erase cannot disturb this loop.
    heads.swap(tentacleHeadList);
    for (TentacleHead* head : heads) {
        head->removeFromParentAndCleanup(true);
        // Drops the list's reference, which kept the head alive through its removal from the
        // parent. The Ref:: prefix is needed because the static release() hides the inherited one.
        head->Ref::release();
    }
}
