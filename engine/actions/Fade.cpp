/*
 * Changes a node's opacity in a straight line between two values kept as floats. The start value
 * is read from the target when the action starts, and each update computes the opacity afresh from
 * it. The two fixed fades reuse all of this and replace only the start value, so each one reverses
 * into the other.
 */
#include "engine/actions/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest step: from 0 to 255, t = 0.5 gives 127.5, which is set as 128.
    if (m_target)
        m_target->setOpacity(static_cast<uint8_t>(std::lround(m_from + (m_to - m_from) * t)));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Has to follow the base call, which stores the node's current opacity here.
    m_from = 0.0f;
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 255.0f;
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

}  // namespace engine
