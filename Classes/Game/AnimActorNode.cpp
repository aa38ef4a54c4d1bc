#include "Game/AnimActorNode.h"

#include "engine/platform/FileUtils.h"

namespace {
constexpr int kAnimListenerId = 1;
}

AnimActorNode::AnimActorNode() : m_pAnim(nullptr) {}

AnimActorNode::~AnimActorNode() {
    // The player may outlive this node (someone else may hold it): it must not call back here.
    if (m_pAnim) {
        m_pAnim->setListener(nullptr, kAnimListenerId);
        m_pAnim->release();
    }
}

bool AnimActorNode::createAnim(const std::string& samFile, float speed) {
    if (m_pAnim)
        return false;
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(samFile);
    m_pAnim = engine::ClipPlayer::create(fullPath, this, kAnimListenerId);
    m_pAnim->retain();  // kept even if something removes it from this node
    m_pAnim->setPosition(engine::Point(0.0f, 0.0f));
    m_pAnim->setSpeedFactor(speed);
    addChild(m_pAnim);
    return true;
}

void AnimActorNode::playLoop(const std::string& section) {
    if (m_pAnim)
        m_pAnim->playSection(section, true);
}

void AnimActorNode::playOnce(const std::string& section) {
    if (m_pAnim)
        m_pAnim->playSection(section, false);
}
