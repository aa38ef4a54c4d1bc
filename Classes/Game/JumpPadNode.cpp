/*
 * Fixes a world rectangle at construction and tests the eye's bounding box against it on each
 * update.
 */
#include "Game/JumpPadNode.h"

#include <box2d/box2d.h>

#include "engine/scene/Sprite.h"

namespace {
const char* const kColliderPicture = "Common/springCollider.png";
const engine::Point kColliderPosition(23.0f, 65.0f);  // in the pad's coordinates
}  // namespace

JumpPadNode::JumpPadNode(engine::Sprite* pad, engine::Sprite* eye) : m_pEye(eye) {
    engine::Sprite* collider = engine::Sprite::create(kColliderPicture);
    if (!pad || !collider)
        return;
    collider->setPosition(kColliderPosition);
    pad->addChild(collider);
    const engine::Point corner = pad->convertToWorldSpace(collider->getPosition());
    const engine::Size size = collider->getContentSize();
    m_springRect = engine::Rect(corner.x, corner.y, size.width, size.height);
}

void JumpPadNode::update() {
    if (!m_pEye || !m_springRect.intersectsRect(m_pEye->boundingBox()))
        return;
    // The eye sprite's user data must hold its b2Body, as the cast is unchecked.
    auto* body = static_cast<b2Body*>(m_pEye->getUserData());
    if (!body)
        return;
    // Stopping the eye first cancels its fall, so the push starts from rest and speed does not
    // build up over frames.
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->ApplyForceToCenter(b2Vec2(0.0f, kPushForce), true);
}
